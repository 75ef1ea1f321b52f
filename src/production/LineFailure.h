#pragma once

#include <QString>

// Why the line database did not do what was asked. `detail` is the database's own reason
// where there is one (it words it in its own language), else the value concerned.
struct LineFailure {
    enum class Kind {
        None,
        BadAddress,       // not a file path nor postgresql://user:password@host:port/dbname
        NoDriver,         // Qt's driver for the backend is not installed (detail: its name)
        Unreachable,      // the database cannot be opened or connected to
        SchemaTooNew,     // made by a newer program (number: its schema version)
        QueryFailed,      // a statement failed (detail: the database's reason)
        Exhausted,        // a field has no value left (field; number: its last value)
        UnknownChip,      // an outcome for a chip the database does not know (number: its id)
        AlreadyRecorded,  // the chip's outcome is already recorded (number: its id)
    };

    Kind kind = Kind::None;
    QString detail;
    QString field;
    qint64 number = 0;

    [[nodiscard]] bool isFailure() const { return kind != Kind::None; }
};
