#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/CoreData/EntityDescription.h"

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement. Text is bound without a copy: the bound text must stay alive until the
// statement has been stepped, and every parameter is bound again before each use.
class SqliteStatement {
public:
    enum class Step { Row, Done, Error };

    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindText(int index, std::string_view text);
    void bindInteger(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);
    // Dates are bound as nanoseconds since 1970, so they sort and compare as points in time.
    void bind(int index, const AttributeValue& value);

    Step step();
    void reset();

    bool columnIsNull(int column) const;
    int64_t columnInteger(int column) const;
    double columnDouble(int column) const;
    std::string_view columnText(int column) const;

private:
    sqlite3_stmt* statement_;
};

// A connection to the store file with a cache of prepared statements. Used by one thread at a time.
class SqliteConnection {
public:
    // Opens (creating) the file; nothing, with `error` set, when it cannot be opened.
    static std::unique_ptr<SqliteConnection> open(const std::filesystem::path& file, std::string& error);
    // How long a connection opened afterwards waits for another connection's lock before its
    // statement fails as busy; returns the time-out it replaces. Five seconds unless changed.
    static std::chrono::milliseconds setBusyTimeout(std::chrono::milliseconds timeout);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements without parameters.
    [[nodiscard]] bool execute(const std::string& sql);
    // The prepared statement for `sql`, reset and ready to bind; nothing when it does not prepare.
    SqliteStatement* statement(const std::string& sql);

    std::string errorMessage() const;
    // Whether the last failure said that the file is no database or is damaged, as opposed to
    // one that leaves the file as good as it was (busy, I/O error, full disk, read-only, ...).
    bool failureMeansDamagedFile() const;
    int64_t lastInsertRowId() const;

private:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}

    sqlite3* db_;
    std::unordered_map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

int64_t nanosecondsSinceEpoch(Clock::TimePoint date);
Clock::TimePoint dateFromNanoseconds(int64_t nanoseconds);
