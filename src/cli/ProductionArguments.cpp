#include "cli/ProductionArguments.h"

#include "cli/CommandWord.h"
#include "cli/NumberOptions.h"

#include "production/JobFile.h"

#include <QCommandLineParser>

namespace {

// Options that take a value, so that the scan for the command word skips their values.
const QStringList kValueOptions{"--data",   "--db",     "-o",           "--output", "-d",
                                "--device", "-i",       "--input",      "--name",   "--offset",
                                "--length", "--serial", "--on-failure", "--since"};

}  // namespace

bool isProductionCommandLine(const QStringList& arguments)
{
    const QString word = commandWordOf(arguments, kValueOptions);
    return word == QLatin1String("job") || word == QLatin1String("log");
}

std::optional<SerialField> parseSerialOption(const QString& text, QString& error)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("--serial %1: %2").arg(text, why);
        return std::nullopt;
    };
    if (parts.size() < 5) {
        return fail(QStringLiteral(
            "give NAME:ADDRESS:LENGTH:FORMAT:START[:STEP[:LAST]] or NAME:ADDRESS:LENGTH:csv:FILE"
            "[:COLUMN]"));
    }
    SerialField field;
    field.name = parts.at(0);
    const auto address = parseJobNumber(parts.at(1));
    const auto length = parseJobNumber(parts.at(2));
    if (field.name.isEmpty()) return fail(QStringLiteral("the field needs a name"));
    if (!address || !length) return fail(QStringLiteral("the address and the length are numbers"));
    field.address = *address;
    field.length = static_cast<int>(std::min<qint64>(*length, 1 << 20));
    QString format = parts.at(3);
    if (format.startsWith(QLatin1String("mac="))) {
        field.macPrefix = QByteArray::fromHex(format.mid(4).remove(QLatin1Char('-')).toLatin1());
        format = QStringLiteral("mac");
    }
    const auto known = serialFormatNamed(format);
    if (!known) {
        return fail(QStringLiteral("'%1' is not a format: decimal, hex, binary-le, binary-be, bcd, "
                                   "mac=PREFIX or csv")
                        .arg(format));
    }
    field.format = *known;
    if (field.format == SerialFormat::Mac && field.macPrefix.isEmpty()) {
        return fail(QStringLiteral("a MAC address needs its prefix: mac=02-00-5E"));
    }
    if (field.fromCsv()) {
        if (parts.size() > 6) return fail(QStringLiteral("a CSV file's name cannot hold ':'"));
        field.csvPath = parts.at(4);
        field.csvColumn = parts.value(5, QStringLiteral("1"));
        return field;
    }
    if (parts.size() > 7) return fail(QStringLiteral("too many parts"));
    const auto start = parseJobNumber(parts.at(4));
    const auto step = parts.size() > 5 ? parseJobNumber(parts.at(5)) : std::optional<qint64>(1);
    // A length the format cannot have leaves no last value; reading the job names the length.
    const auto last = parts.size() > 6
                          ? parseJobNumber(parts.at(6))
                          : std::optional<qint64>(std::max<qint64>(0, field.largestValue()));
    if (!start || !step || !last) {
        return fail(QStringLiteral("START, STEP and LAST are numbers (decimal, or 0x hex)"));
    }
    field.start = *start;
    field.step = *step;
    field.last = *last;
    return field;
}

ProductionParse parseProductionArguments(const QStringList& arguments)
{
    ProductionParse result;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    parser.addOptions({
        {{"o", "output"}, {}, "JOB"},
        {"name", {}, "NAME"},
        {{"d", "device"}, {}, "PART"},
        {{"i", "input"}, {}, "IMAGE"},
        {"offset", {}, "A"},
        {"length", {}, "N"},
        {"no-verify", {}},
        {"serial", {}, "FIELD"},
        {"on-failure", {}, "burn|reuse"},
        {"data", {}, "FILE"},
        {"db", {}, "URL"},
        {"since", {}, "TIME"},
        {"csv", {}},
        {"json", {}},
        {{"q", "quiet"}, {}},
        {{"v", "verbose"}, {}},
    });
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    const QStringList words = parser.positionalArguments();
    ProductionOptions options;
    QStringList allowed{"data", "json", "q", "quiet", "v", "verbose"};
    qsizetype expectedWords = 2;
    if (words.value(0) == QLatin1String("log")) {
        options.command = ProductionOptions::Command::Log;
        allowed << "db"
                << "since"
                << "csv";
        expectedWords = 1;
    } else if (words.value(1) == QLatin1String("new")) {
        options.command = ProductionOptions::Command::JobNew;
        allowed << "o"
                << "output"
                << "name"
                << "d"
                << "device"
                << "i"
                << "input"
                << "offset"
                << "length"
                << "no-verify"
                << "serial"
                << "on-failure";
    } else if (words.value(1) == QLatin1String("check")) {
        options.command = ProductionOptions::Command::JobCheck;
        expectedWords = 3;
    } else {
        result.error =
            words.size() < 2
                ? QStringLiteral("job needs new or check")
                : QStringLiteral("unknown job command '%1': new or check").arg(words.at(1));
        return result;
    }
    if (words.size() != expectedWords) {
        result.error =
            words.size() < expectedWords
                ? QStringLiteral("job check needs the job file: job check JOB")
                : QStringLiteral("unexpected argument '%1'").arg(words.at(expectedWords));
        return result;
    }
    for (const QString& name : parser.optionNames()) {
        if (!allowed.contains(name)) {
            result.error = QStringLiteral("--%1 does not apply to %2")
                               .arg(name, words.mid(0, expectedWords == 1 ? 1 : 2).join(' '));
            return result;
        }
    }
    options.job = options.command == ProductionOptions::Command::JobCheck ? words.at(2)
                                                                          : parser.value("output");
    options.name = parser.value("name");
    options.part = parser.value("device");
    options.image = parser.value("input");
    options.noVerify = parser.isSet("no-verify");
    options.dataFile = parser.value("data");
    options.database = parser.value("db");
    options.since = parser.value("since");
    options.quiet = parser.isSet("quiet");
    if (parser.isSet("csv") && parser.isSet("json")) {
        result.error = QStringLiteral("give --csv or --json, not both");
        return result;
    }
    if (parser.isSet("csv")) options.output = ProductionOptions::LogOutput::Csv;
    if (parser.isSet("json")) options.output = ProductionOptions::LogOutput::Json;
    options.json = parser.isSet("json");
    if (parser.isSet("on-failure")) options.onFailure = parser.value("on-failure");
    result.error =
        readNumberOptions(parser, {{"offset", &options.offset}, {"length", &options.length}});
    if (!result.error.isEmpty()) return result;
    for (const QString& value : parser.values("serial")) {
        const auto field = parseSerialOption(value, result.error);
        if (!field) return result;
        options.serials.append(*field);
    }
    if (options.command == ProductionOptions::Command::JobNew) {
        if (options.job.isEmpty() || options.part.isEmpty() || options.image.isEmpty() ||
            options.serials.isEmpty()) {
            result.error = QStringLiteral(
                "job new needs the job file, the part, the image and a serial field: "
                "-o JOB -d PART -i IMAGE --serial FIELD");
            return result;
        }
    }
    result.options = options;
    return result;
}

QString productionHelpText()
{
    return QStringLiteral(
        "Production (a serial number or MAC address of its own in every chip, and a log):\n"
        "  vorle6-cli job new -o JOB -d PART -i IMAGE --serial FIELD... [--name NAME]\n"
        "                     [--offset A --length N] [--no-verify] [--on-failure burn|reuse]\n"
        "  vorle6-cli job check JOB                          check a job file, touching no board\n"
        "  vorle6-cli log [--db URL] [--since TIME] [--csv | --json]\n"
        "  --serial NAME:ADDRESS:LENGTH:FORMAT:START[:STEP[:LAST]]  FORMAT: decimal, hex,\n"
        "                       binary-le, binary-be, bcd, mac=PREFIX (mac=02-00-5E); or\n"
        "                       NAME:ADDRESS:LENGTH:csv:FILE[:COLUMN]: values from a CSV file\n"
        "  --on-failure burn|reuse  a failed chip's numbers: never issued again (default) or\n"
        "                       given to the next chip\n"
        "  --db URL             the line database: an SQLite file (default: one per station in\n"
        "                       ~/.local/share/VORLE/) or postgresql://user:password@host:port/db\n"
        "  --since TIME         chips from TIME on: 2026-03-01 or 2026-03-01T08:00 (local time)\n"
        "  --csv, --json        the log as CSV, or as one JSON object per chip\n");
}
