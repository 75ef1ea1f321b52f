#pragma once

#include <QString>

#include <optional>

// Where the line database is: an SQLite file (one per station, by default in the user's data
// folder) or a PostgreSQL database that the stations of a line share.
struct LineDatabaseAddress {
    enum class Backend { Sqlite, Postgres };
    static constexpr int kPostgresPort = 5432;

    Backend backend = Backend::Sqlite;
    QString path;             // SQLite: the file
    bool makeFolder = false;  // SQLite: create the file's folder (the default place)
    QString host;             // PostgreSQL
    int port = kPostgresPort;
    QString user;
    QString password;
    QString database;
    QString options;  // PostgreSQL connection options from the address's query, "a=b;c=d"

    // "QSQLITE" or "QPSQL".
    [[nodiscard]] QString driverName() const;
    // The address without its password, for messages and the log.
    [[nodiscard]] QString displayText() const;
};

// The address of `text`: "postgresql://user:password@host:port/dbname[?option=value&...]"
// ("postgres://" too), or the path of an SQLite file; empty: the station's default file.
// Nothing when a postgresql address lacks its host or database name.
[[nodiscard]] std::optional<LineDatabaseAddress> parseLineDatabaseAddress(const QString& text,
                                                                          const QString& station);

// <user data>/VORLE/line-<station>.sqlite, the station's name made safe for a file name.
[[nodiscard]] QString defaultLineDatabasePath(const QString& station);

// This computer's name: the station a line database records unless told another.
[[nodiscard]] QString defaultStationName();
