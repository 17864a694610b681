/*
 * Wraps SQLite's C interface in a connection and its prepared statements. The connection opens the
 * file and keeps each statement under its SQL text, so asking for the same text again gives the
 * same object after a reset. Callers bind the parameters, step, read the columns of the current
 * row and reset. The connection owns the statements, so a pointer to one ends with it. The busy
 * time-out is shared by the whole process and is read once for each connection, at opening.
 */
#include "Platform/CoreData/SqliteConnection.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>

namespace {

// Atomic, so it can be changed while another thread opens a connection.
std::atomic<int> busyTimeoutMilliseconds{5000};

}  // namespace

int64_t nanosecondsSinceEpoch(Clock::TimePoint date) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch()).count();
}

// Casting back drops what is finer than the clock's own tick, rounding towards zero.
Clock::TimePoint dateFromNanoseconds(int64_t nanoseconds) {
    return Clock::TimePoint(
        std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::nanoseconds(nanoseconds)));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

// Parameters count from 1, whereas the columns read further down count from 0. A view whose data
// pointer is null binds NULL, not an empty text.
void SqliteStatement::bindText(int index, std::string_view text) {
    sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SqliteStatement::bindInteger(int index, int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void SqliteStatement::bindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
}

void SqliteStatement::bind(int index, const AttributeValue& value) {
    if (auto text = std::get_if<std::string>(&value)) {
        // The text is bound where it lies inside `value`, so `value` itself must live until the
        // statement has been stepped.
        bindText(index, *text);
    } else if (auto integer = std::get_if<int64_t>(&value)) {
        bindInteger(index, *integer);
    } else if (auto number = std::get_if<double>(&value)) {
        bindDouble(index, *number);
    } else if (auto date = std::get_if<Clock::TimePoint>(&value)) {
        bindInteger(index, nanosecondsSinceEpoch(*date));
    } else {
        bindNull(index);
    }
}

SqliteStatement::Step SqliteStatement::step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return Step::Row;
    if (rc == SQLITE_DONE) return Step::Done;
    // Busy, constraint and I/O failures all end here; the connection's errorMessage() tells them
    // apart until its next call.
    return Step::Error;
}

void SqliteStatement::reset() {
    // sqlite3_reset repeats the error of the last step, which step() has already reported, so its
    // result is dropped. The bindings survive a reset.
    sqlite3_reset(statement_);
}

bool SqliteStatement::columnIsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::columnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string_view SqliteStatement::columnText(int column) const {
    // The text is fetched before its length, because fetching may convert the value and so change
    // the byte count. The view points into the statement's memory and ends with the next step or
    // reset. NULL gives an empty view, so columnIsNull() must tell it from empty text.
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string_view();
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const std::filesystem::path& file,
                                                         std::string& error) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out the connection's own lock, which is why only one thread at a time may use
    // it. NOFOLLOW makes the opening fail when the path is a symbolic link.
    int rc = sqlite3_open_v2(file.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. It holds the message, which is
        // copied before the handle is closed.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds.load());
    return std::unique_ptr<SqliteConnection>(new SqliteConnection(db));
}

std::chrono::milliseconds SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
    return std::chrono::milliseconds(busyTimeoutMilliseconds.exchange(static_cast<int>(timeout.count())));
}

SqliteConnection::~SqliteConnection() {
    // The statements must go first: sqlite3_close refuses to close a connection that still has
    // unfinalized ones.
    statements_.clear();
    sqlite3_close(db_);
}

bool SqliteConnection::execute(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

SqliteStatement* SqliteConnection::statement(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        // Both callers share this one object, so asking for a text again ends a walk through its
        // rows that is still under way.
        it->second->reset();
        return it->second.get();
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &prepared, nullptr) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return nullptr;
    }
    return statements_.emplace(sql, std::make_unique<SqliteStatement>(prepared)).first->second.get();
}

std::string SqliteConnection::errorMessage() const {
    return sqlite3_errmsg(db_);
}

bool SqliteConnection::failureMeansDamagedFile() const {
    // The low byte of an extended code is its primary code: SQLITE_CORRUPT_INDEX, 779, gives 11,
    // which is SQLITE_CORRUPT. Ask before another call on the connection replaces the code.
    int primary = sqlite3_extended_errcode(db_) & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

int64_t SqliteConnection::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}
