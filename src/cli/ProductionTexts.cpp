#include "cli/ProductionTexts.h"

#include "cli/AccessRange.h"
#include "production/LineDatabaseAddress.h"
#include "production/SerialField.h"

QString jobProblemText(const JobProblem& problem)
{
    using Kind = JobProblem::Kind;
    const QString& value = problem.value;
    QString text;
    switch (problem.kind) {
        case Kind::None:
            return {};
        case Kind::JobUnreadable:
            return QStringLiteral("the job file cannot be read: %1").arg(value);
        case Kind::NotJson:
            return QStringLiteral("the job file is not a JSON object: %1").arg(value);
        case Kind::NotAJob:
            text = QStringLiteral("this is not a vorle6 job file (it needs \"vorle6Job\": 1)");
            break;
        case Kind::NewerJob:
            text =
                QStringLiteral("version %1 of the job file is newer than this program").arg(value);
            break;
        case Kind::UnknownField:
            text = QStringLiteral("a job file has no such key");
            break;
        case Kind::MissingField:
            text = QStringLiteral("missing");
            break;
        case Kind::WrongType:
            text = QStringLiteral("'%1' is of the wrong type").arg(value);
            break;
        case Kind::BadValue:
            text = QStringLiteral("'%1' is not allowed here").arg(value);
            break;
        case Kind::UnknownPart:
            text = QStringLiteral("there is no part '%1' in the parts file ('vorle6-cli list')")
                       .arg(value);
            break;
        case Kind::UnknownFormat:
            text = QStringLiteral(
                       "'%1' is not a format: decimal, hex, binary-le, binary-be, bcd, "
                       "mac or csv")
                       .arg(value);
            break;
        case Kind::ImageUnreadable:
            text = QStringLiteral("the image cannot be read: %1").arg(value);
            break;
        case Kind::ImageEmpty:
            text = QStringLiteral("the image %1 holds no data record").arg(value);
            break;
        case Kind::ImageChanged:
            text = QStringLiteral(
                       "the image has changed since the job was made (its SHA-256 is "
                       "now %1); make the job again for the new image")
                       .arg(value);
            break;
        case Kind::ImageDamaged:
            text = QStringLiteral("%1 records of the image have a wrong checksum or are cut short")
                       .arg(value);
            break;
        case Kind::ImageBeyondPart:
            text = QStringLiteral("the image holds data beyond the end of the part (from %1)")
                       .arg(addressText(value.toLongLong()));
            break;
        case Kind::RangeOutsidePart:
            text = QStringLiteral("%1 runs past the end of the part").arg(value);
            break;
        case Kind::RangeNotBlocks:
            text = QStringLiteral("%1 is not a multiple of the part's block size").arg(value);
            break;
        case Kind::FieldOutsideRange:
            text = QStringLiteral("the field at %1 does not lie wholly inside the range written")
                       .arg(addressText(value.toLongLong()));
            break;
        case Kind::FieldsOverlap:
            text = QStringLiteral("the field shares bytes with the field '%1'").arg(value);
            break;
        case Kind::DuplicateName:
            text = QStringLiteral("two fields are named '%1'").arg(value);
            break;
        case Kind::ValueTooLong:
            text = QStringLiteral("the value '%1' does not fit the field's length").arg(value);
            break;
        case Kind::LengthNotAllowed:
            text = QStringLiteral(
                       "%1 bytes is not a length this format can have (binary: 1 to 8; "
                       "mac: 6 bytes, 12 hex digits or 17 characters)")
                       .arg(value);
            break;
        case Kind::StartAfterLast:
            text = QStringLiteral("the first value %1 comes after the last allowed one").arg(value);
            break;
        case Kind::CsvUnreadable:
            text = QStringLiteral("the CSV file cannot be read: %1").arg(value);
            break;
        case Kind::CsvNoColumn:
            text = QStringLiteral(
                       "the CSV file has no column '%1' (a name of its first line, or a "
                       "number from 1)")
                       .arg(value);
            break;
        case Kind::CsvNoValues:
            text = QStringLiteral("the CSV file %1 holds no value in the column").arg(value);
            break;
        case Kind::CsvEmptyValue:
            text = QStringLiteral("line %1 of the CSV file has no value in the column").arg(value);
            break;
        case Kind::CsvDuplicateValue:
            text = QStringLiteral("the CSV file holds '%1' twice").arg(value);
            break;
    }
    return problem.field.isEmpty() ? text : problem.field + QStringLiteral(": ") + text;
}

QString lineFailureText(const LineFailure& failure, const LineDatabaseAddress& address)
{
    const QString database = QStringLiteral("the line database %1").arg(address.displayText());
    using Kind = LineFailure::Kind;
    switch (failure.kind) {
        case Kind::None:
            return {};
        case Kind::BadAddress:
            return QStringLiteral(
                       "'%1' is not a database: give a file or "
                       "postgresql://user:password@host:port/dbname")
                .arg(failure.detail);
        case Kind::NoDriver:
            return QStringLiteral("Qt's %1 database driver is not installed (Debian: %2)")
                .arg(failure.detail, failure.detail == QLatin1String("QPSQL")
                                         ? QStringLiteral("libqt6sql6-psql")
                                         : QStringLiteral("libqt6sql6-sqlite"));
        case Kind::Unreachable:
            return QStringLiteral("%1 cannot be reached: %2")
                .arg(database, failure.detail.simplified());
        case Kind::SchemaTooNew:
            return QStringLiteral("%1 was made by a newer vorle6 (its tables are of version %2)")
                .arg(database)
                .arg(failure.number);
        case Kind::QueryFailed:
            return QStringLiteral("%1 failed: %2").arg(database, failure.detail.simplified());
        case Kind::Exhausted:
            return QStringLiteral(
                       "the serial field '%1' has no value left: %2 was the last "
                       "(series %3)")
                .arg(failure.field)
                .arg(failure.number)
                .arg(failure.detail);
        case Kind::UnknownChip:
            return QStringLiteral("%1 holds no chip %2").arg(database).arg(failure.number);
        case Kind::AlreadyRecorded:
            return QStringLiteral("the outcome of chip %1 is already recorded").arg(failure.number);
    }
    return {};
}

QString serialFieldText(const SerialField& field)
{
    QString values;
    if (field.fromCsv()) {
        values = QStringLiteral("%1 values from %2, column %3")
                     .arg(field.csvValues.size())
                     .arg(field.csvPath, field.csvColumn);
    } else {
        values = QStringLiteral("%1..%2 step %3")
                     .arg(field.displayText(field.start), field.displayText(field.last))
                     .arg(field.step);
    }
    return QStringLiteral("%1: %2, %3 bytes at %4, %5 (series %6)")
        .arg(field.name, serialFormatName(field.format))
        .arg(field.length)
        .arg(addressText(field.address), values, field.series);
}
