#pragma once
#include <QString>

// The two engines a store can live on: a file beside the program, or a database on a server
// that several workstations share.
enum class StoreEngine { Sqlite, PostgreSql };

// Where one store lives. A file for SQLite; a database on a PostgreSQL server otherwise. The
// password is never part of it: it travels separately and is never shown.
struct StoreLocation {
    StoreEngine engine = StoreEngine::Sqlite;
    QString file; // SQLite
    QString host; // PostgreSQL
    int port = 5432;
    QString user;
    QString database;

    static StoreLocation File(const QString& path)
    {
        StoreLocation l;
        l.file = path;
        return l;
    }
    bool isServer() const { return engine == StoreEngine::PostgreSql; }
    // How the store is named in messages: the file, or the database with its server.
    QString shownName() const;
};
