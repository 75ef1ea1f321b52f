// Job files, serial fields and database addresses: everything of production that needs no
// database. Each refusal names the field it found wrong.
#include "production/JobFile.h"
#include "production/LineDatabaseAddress.h"
#include "production/SerialPatch.h"
#include "production/Sha256.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(JobProblem::Kind)

namespace {

constexpr qint64 kPartSize = 8192;

std::optional<JobPart> testPart(const QString& name)
{
    if (name.compare(QLatin1String("24c64"), Qt::CaseInsensitive) != 0) return std::nullopt;
    return JobPart{QStringLiteral("24C64"), kPartSize, 16};
}

QByteArray image()
{
    QByteArray bytes(kPartSize, '\0');
    for (qint64 i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A job using every format, its image and CSV beside it.
QJsonObject goodJob()
{
    return QJsonObject{
        {"vorle6Job", 1},
        {"name", "sensor"},
        {"part", "24c64"},
        {"image", "image.bin"},
        {"imageSha256", sha256Text(image())},
        {"range", QJsonObject{{"offset", 0}, {"length", 256}}},
        {"onFailure", "reuse"},
        {"serials",
         QJsonArray{
             QJsonObject{{"name", "serial"},
                         {"address", 16},
                         {"length", 6},
                         {"format", "decimal"},
                         {"start", 100},
                         {"step", 5},
                         {"last", "999999"}},
             QJsonObject{{"name", "mac"},
                         {"address", "0x20"},
                         {"length", 6},
                         {"format", "mac"},
                         {"prefix", "02-00-5e"},
                         {"start", 1}},
             QJsonObject{{"name", "key"},
                         {"address", 64},
                         {"length", 8},
                         {"format", "csv"},
                         {"file", "keys.csv"},
                         {"column", "key"}},
         }},
    };
}

// Sets the value at `path` ("serials[1].length", "range") in `object`; an undefined value
// removes the key.
void setAt(QJsonObject& object, const QString& path, const QJsonValue& value)
{
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? path : path.left(dot);
    const qsizetype bracket = head.indexOf(QLatin1Char('['));
    if (bracket >= 0) {
        const QString key = head.left(bracket);
        const int index = head.mid(bracket + 1).chopped(1).toInt();
        QJsonArray array = object.value(key).toArray();
        if (dot < 0) {
            array[index] = value;
        } else {
            QJsonObject element = array.at(index).toObject();
            setAt(element, path.mid(dot + 1), value);
            array[index] = element;
        }
        object.insert(key, array);
    } else if (dot >= 0) {
        QJsonObject inner = object.value(head).toObject();
        setAt(inner, path.mid(dot + 1), value);
        object.insert(head, inner);
    } else if (value.isUndefined()) {
        object.remove(head);
    } else {
        object.insert(head, value);
    }
}

}  // namespace

class ProductionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void serialValuesAreLaidOut_data();
    void serialValuesAreLaidOut();
    void aGoodJobIsReadAndPatched();
    void aBadJobNamesItsField_data();
    void aBadJobNamesItsField();
    void jobFileTextReadsBack();
    void databaseAddresses_data();
    void databaseAddresses();

private:
    JobRead readJob(const QJsonObject& object)
    {
        const QString path = m_folder.filePath(QStringLiteral("job.json"));
        return readJobText(QJsonDocument(object).toJson(), path, testPart);
    }

    QTemporaryDir m_folder;
};

void ProductionTest::init()
{
    writeFile(m_folder.filePath("image.bin"), image());
    writeFile(m_folder.filePath("keys.csv"), "id,key\n1,K-0001\n2,\"K-0002\"\n\n3,K-0003\n");
}

void ProductionTest::serialValuesAreLaidOut_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("length");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("text");      // csv: the value; mac: the prefix
    QTest::addColumn<QByteArray>("bytes");  // hexadecimal; empty: does not fit
    QTest::addColumn<QString>("shown");

    QTest::newRow("decimal padded")
        << "decimal" << 6 << qint64{42} << "" << QByteArray("303030303432") << "000042";
    QTest::newRow("decimal too long") << "decimal" << 2 << qint64{100} << "" << QByteArray() << "";
    QTest::newRow("hex upper case")
        << "hex" << 4 << qint64{0xBEEF} << "" << QByteArray("42454546") << "BEEF";
    QTest::newRow("binary-le") << "binary-le" << 3 << qint64{0x123456} << "" << QByteArray("563412")
                               << "1193046";
    QTest::newRow("binary-be") << "binary-be" << 3 << qint64{0x123456} << "" << QByteArray("123456")
                               << "1193046";
    QTest::newRow("binary too big") << "binary-be" << 1 << qint64{256} << "" << QByteArray() << "";
    QTest::newRow("binary 8 bytes")
        << "binary-le" << 8 << qint64{1} << "" << QByteArray("0100000000000000") << "1";
    QTest::newRow("bcd") << "bcd" << 3 << qint64{12345} << "" << QByteArray("012345") << "012345";
    QTest::newRow("bcd too long") << "bcd" << 1 << qint64{100} << "" << QByteArray() << "";
    QTest::newRow("mac binary") << "mac" << 6 << qint64{0x010203} << "02:00:5E"
                                << QByteArray("02005e010203") << "02:00:5E:01:02:03";
    QTest::newRow("mac text") << "mac" << 17 << qint64{0xFF} << "02:00:5E"
                              << QByteArray("30323a30303a35453a30303a30303a4646")
                              << "02:00:5E:00:00:FF";
    QTest::newRow("mac counter full")
        << "mac" << 6 << qint64{0x1000000} << "02:00:5E" << QByteArray() << "";
    QTest::newRow("csv padded") << "csv" << 4 << qint64{0} << "AB" << QByteArray("41420000")
                                << "AB";
    QTest::newRow("csv too long") << "csv" << 1 << qint64{0} << "AB" << QByteArray() << "";
}

void ProductionTest::serialValuesAreLaidOut()
{
    QFETCH(QString, format);
    QFETCH(int, length);
    QFETCH(qint64, number);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);

    SerialField field;
    field.format = serialFormatNamed(format).value();
    field.length = length;
    field.csvValues = {text};
    if (field.format == SerialFormat::Mac) field.macPrefix = QByteArray::fromHex(text.toLatin1());
    const std::optional<QByteArray> encoded = field.encode(number, text);
    if (bytes.isEmpty()) {
        QVERIFY(!encoded);
        return;
    }
    QCOMPARE(encoded.value_or(QByteArray()).toHex(), bytes);
    QCOMPARE(field.displayText(number, text), shown);
}

void ProductionTest::aGoodJobIsReadAndPatched()
{
    const JobRead read = readJob(goodJob());
    QCOMPARE(read.problem.kind, JobProblem::Kind::None);
    const ProductionJob& job = read.job.value();
    QCOMPARE(job.partName, QStringLiteral("24C64"));
    QCOMPARE(job.length, 256);
    QCOMPARE(job.onFailure, FailurePolicy::Reuse);
    QVERIFY(job.verify);
    QCOMPARE(job.image, image());
    QCOMPARE(job.serials.size(), 3);
    QCOMPARE(job.serials.at(0).series, QStringLiteral("sensor.serial"));
    QCOMPARE(job.serials.at(1).last, 0xFFFFFF);
    QCOMPARE(job.serials.at(2).csvValues, QStringList({"K-0001", "K-0002", "K-0003"}));

    const QList<SerialValue> values{
        {"serial", 105, {}, {}}, {"mac", 7, {}, {}}, {"key", 1, "K-0002", {}}};
    const SerialPatch patch = patchSerials(job, values);
    QVERIFY(patch.ok());
    QByteArray expected = image();
    expected.replace(16, 6, "000105");
    expected.replace(0x20, 6, QByteArray::fromHex("02005E000007"));
    expected.replace(64, 8, QByteArray("K-0002\0\0", 8));
    QCOMPARE(patch.image, expected);
    QCOMPARE(patchSerials(job, values.mid(1)).failedField, QStringLiteral("serial"));
}

void ProductionTest::aBadJobNamesItsField_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("json");  // the new value; empty: the key removed
    QTest::addColumn<JobProblem::Kind>("kind");
    QTest::addColumn<QString>("field");

    using K = JobProblem::Kind;
    QTest::newRow("not a job") << "vorle6Job"
                               << "" << K::NotAJob << "vorle6Job";
    QTest::newRow("newer job") << "vorle6Job"
                               << "2" << K::NewerJob << "vorle6Job";
    QTest::newRow("typo") << "onFaliure"
                          << "\"burn\"" << K::UnknownField << "onFaliure";
    QTest::newRow("no name") << "name"
                             << "" << K::MissingField << "name";
    QTest::newRow("unknown part") << "part"
                                  << "\"24C99\"" << K::UnknownPart << "part";
    QTest::newRow("range past part") << "range.length"
                                     << "8208" << K::RangeOutsidePart << "range.length";
    QTest::newRow("range not blocks") << "range.offset"
                                      << "8" << K::RangeNotBlocks << "range.offset";
    QTest::newRow("verify text") << "verify"
                                 << "\"yes\"" << K::WrongType << "verify";
    QTest::newRow("policy") << "onFailure"
                            << "\"keep\"" << K::BadValue << "onFailure";
    QTest::newRow("image changed") << "imageSha256" << QString("\"%1\"").arg(QString(64, 'a'))
                                   << K::ImageChanged << "imageSha256";
    QTest::newRow("no image") << "image"
                              << "\"missing.bin\"" << K::ImageUnreadable << "image";
    QTest::newRow("no serials") << "serials"
                                << "[]" << K::BadValue << "serials";
    QTest::newRow("unknown format") << "serials[0].format"
                                    << "\"octal\"" << K::UnknownFormat << "serials[0].format";
    QTest::newRow("key of another format") << "serials[0].prefix"
                                           << "\"02\"" << K::UnknownField << "serials[0].prefix";
    QTest::newRow("missing start") << "serials[0].start"
                                   << "" << K::MissingField << "serials[0].start";
    QTest::newRow("fraction") << "serials[0].start"
                              << "1.5" << K::BadValue << "serials[0].start";
    QTest::newRow("last too long") << "serials[0].last"
                                   << "1000000" << K::ValueTooLong << "serials[0].last";
    QTest::newRow("start too long") << "serials[0].start"
                                    << "\"0xF4240\"" << K::ValueTooLong << "serials[0].start";
    QTest::newRow("start after last") << "serials[0].last"
                                      << "99" << K::StartAfterLast << "serials[0].start";
    QTest::newRow("step 0") << "serials[0].step"
                            << "0" << K::BadValue << "serials[0].step";
    QTest::newRow("outside range") << "serials[0].address"
                                   << "252" << K::FieldOutsideRange << "serials[0].address";
    QTest::newRow("overlap") << "serials[1].address"
                             << "20" << K::FieldsOverlap << "serials[1].address";
    QTest::newRow("same name") << "serials[1].name"
                               << "\"serial\"" << K::DuplicateName << "serials[1].name";
    QTest::newRow("binary 9 bytes")
        << "serials[0]"
        << R"({"name": "n", "address": 16, "length": 9, "format": "binary-le", "start": 1})"
        << K::LengthNotAllowed << "serials[0].length";
    QTest::newRow("mac length") << "serials[1].length"
                                << "8" << K::LengthNotAllowed << "serials[1].length";
    QTest::newRow("mac prefix") << "serials[1].prefix"
                                << "\"02:00:5E:00:00:01\"" << K::BadValue << "serials[1].prefix";
    QTest::newRow("no csv file") << "serials[2].file"
                                 << "\"none.csv\"" << K::CsvUnreadable << "serials[2].file";
    QTest::newRow("no csv column") << "serials[2].column"
                                   << "\"secret\"" << K::CsvNoColumn << "serials[2].column";
    QTest::newRow("csv value too long") << "serials[2].length"
                                        << "5" << K::ValueTooLong << "serials[2].file";
}

void ProductionTest::aBadJobNamesItsField()
{
    QFETCH(QString, path);
    QFETCH(QString, json);
    QFETCH(JobProblem::Kind, kind);
    QFETCH(QString, field);

    QJsonObject job = goodJob();
    const QJsonValue value =
        json.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                       : QJsonDocument::fromJson(("[" + json + "]").toUtf8()).array().at(0);
    setAt(job, path, value);
    const JobRead read = readJob(job);
    QVERIFY(!read.job);
    QCOMPARE(read.problem.kind, kind);
    QCOMPARE(read.problem.field, field);
}

void ProductionTest::jobFileTextReadsBack()
{
    const ProductionJob job = readJob(goodJob()).job.value();
    const QString path = m_folder.filePath(QStringLiteral("again.json"));
    ProductionJob relative = job;
    relative.imagePath = QStringLiteral("image.bin");
    const JobRead again = readJobText(jobFileText(relative), path, testPart);
    QCOMPARE(again.problem.kind, JobProblem::Kind::None);
    const ProductionJob& read = again.job.value();
    QCOMPARE(read.imagePath, job.imagePath);
    QCOMPARE(read.length, job.length);
    QCOMPARE(read.onFailure, job.onFailure);
    QCOMPARE(read.serials.size(), job.serials.size());
    for (int i = 0; i < job.serials.size(); ++i) {
        QCOMPARE(read.serials.at(i).series, job.serials.at(i).series);
        QCOMPARE(read.serials.at(i).last, job.serials.at(i).last);
        QCOMPARE(read.serials.at(i).macPrefix, job.serials.at(i).macPrefix);
        QCOMPARE(read.serials.at(i).csvValues, job.serials.at(i).csvValues);
    }
}

void ProductionTest::databaseAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("shown");

    QTest::newRow("default") << "" << true << "QSQLITE"
                             << "/VORLE/line-bench_1.sqlite";
    QTest::newRow("file") << "/srv/line.sqlite" << true << "QSQLITE"
                          << "/srv/line.sqlite";
    QTest::newRow("postgresql") << "postgresql://op:p%40ss@db.local:6543/line?sslmode=require"
                                << true << "QPSQL"
                                << "postgresql://op@db.local:6543/line";
    QTest::newRow("default port") << "postgres://db.local/line" << true << "QPSQL"
                                  << "postgresql://db.local:5432/line";
    QTest::newRow("no database") << "postgresql://db.local/" << false << ""
                                 << "";
    QTest::newRow("other scheme") << "mysql://db.local/line" << false << ""
                                  << "";
}

void ProductionTest::databaseAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(QString, driver);
    QFETCH(QString, shown);

    const auto address = parseLineDatabaseAddress(text, QStringLiteral("bench 1"));
    QCOMPARE(address.has_value(), valid);
    if (!valid) return;
    QCOMPARE(address->driverName(), driver);
    QVERIFY2(address->displayText().endsWith(shown), qPrintable(address->displayText()));
    if (driver == QLatin1String("QPSQL") && text.contains("%40")) {
        QCOMPARE(address->password, QStringLiteral("p@ss"));
        QCOMPARE(address->options, QStringLiteral("sslmode=require"));
    }
}

QTEST_GUILESS_MAIN(ProductionTest)
#include "tst_production.moc"
