#pragma once
#include <QString>

class Connection;

// Which of the two stores a file is meant to be.
enum class StoreKind { Main, Table };
// A store the program uses (its folder must take the write-ahead journal), or a copy only read.
enum class StoreUse { Live, Copy };

// The check every store passes before anything reads or writes it: a real SQLite file (an empty
// file is never turned into an empty store), the tables of its kind present with the columns
// declared for them, and PRAGMA quick_check clean. The file is only read; a store that fails is left exactly
// as it was.
namespace StoreCheck {
// Empty when the store can be used, else the reason in a few words.
QString Problem(const QString& file, StoreKind kind, StoreUse use = StoreUse::Live);
// Throws StoreUnusable naming the file and the reason.
void Require(const QString& file, StoreKind kind, StoreUse use = StoreUse::Live);
// The server form, on an open connection to a PostgreSQL store: the tables of its kind present
// with their columns, and each readable and writable by the user. The server keeps its own pages sound, so
// there is no page check.
QString ServerProblem(Connection& c, StoreKind kind);
// Throws StoreUnusable naming the database and the reason, closing the connection.
void RequireOnServer(Connection& c, StoreKind kind);
} // namespace StoreCheck
