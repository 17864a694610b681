/*
 * Opens a store file and brings its tables in line with a model. The path is checked and linked
 * journal files are moved away before SQLite touches anything; then come the file modes, WAL mode
 * and the tables. All tables are made or checked in one transaction, so a failure part-way leaves
 * no half-made set. Each failure returns null after filling the error, whose `unusable` tells the
 * caller whether waiting or a fresh store is the answer.
 */
#include "Platform/CoreData/StoreFile.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "Platform/CoreData/EntityTable.h"
#include "Platform/Foundation/FileIO.h"

namespace {

constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string upper(std::string_view text) {
    std::string result(text);
    // The character goes in as unsigned char, since toupper is undefined for negative values.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return result;
}

// Reads the connection's last error, so it must run before a reset, a rollback or any other call
// that could replace that error.
void fail(StoreFileError& error, const SqliteConnection& connection, const std::string& what) {
    error.unusable = connection.failureMeansDamagedFile();
    error.message = what + ": " + connection.errorMessage();
}

// Makes the entity's table, or checks that the existing one has a column of the right type
// for every attribute.
bool prepareTable(SqliteConnection& connection, const EntityDescription& entity, StoreFileError& error) {
    SqliteStatement* columns = connection.statement("SELECT name, type FROM pragma_table_info(?1)");
    if (!columns) {
        fail(error, connection, "reading the tables");
        return false;
    }
    columns->bindText(1, entity.name());
    std::map<std::string, std::string> existing;
    SqliteStatement::Step step;
    while ((step = columns->step()) == SqliteStatement::Step::Row) {
        // Both texts are copied, as the views end with the next step. The type is upper-cased for
        // the comparison below; the name stays as it is and must match the attribute's exactly.
        existing.emplace(std::string(columns->columnText(0)), upper(columns->columnText(1)));
    }
    if (step == SqliteStatement::Step::Error) {
        fail(error, connection, "reading the tables");
        columns->reset();
        return false;
    }
    columns->reset();
    if (existing.empty()) {
        if (connection.execute(EntityTable::of(entity).create)) return true;
        fail(error, connection, "making the table " + entity.name());
        return false;
    }
    // Only the model's attributes are looked up, so further columns in the table do no harm. A
    // missing column or another type marks the file unusable directly, as SQLite itself has
    // reported no error here.
    for (const AttributeDescription& attribute : entity.attributes()) {
        auto column = existing.find(attribute.name);
        if (column == existing.end() || column->second != columnType(attribute.kind)) {
            error = {true, "the table " + entity.name() + " does not fit the model (" + attribute.name + ")"};
            return false;
        }
    }
    return true;
}

bool switchToWal(SqliteConnection& connection, StoreFileError& error) {
    SqliteStatement* journal = connection.statement("PRAGMA journal_mode=WAL");
    SqliteStatement::Step step = journal ? journal->step() : SqliteStatement::Step::Error;
    bool wal = step == SqliteStatement::Step::Row && upper(journal->columnText(0)) == "WAL";
    if (!wal) fail(error, connection, "switching to WAL mode");
    if (journal) journal->reset();
    return wal;
}

// Gives the files to their owner alone before the first statement; the journal files SQLite makes
// later take the store file's mode.
void restrictStoreToOwner(const std::filesystem::path& file) {
    restrictToOwner(file);
    for (const std::filesystem::path& companion : storeCompanionFiles(file)) restrictToOwner(companion);
}

}  // namespace

std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file,
                                                const std::vector<const EntityDescription*>& model,
                                                StoreFileError& error) {
    error = {};
    std::error_code ec;
    // A link is not followed: it is damaged like anything else that is no file.
    auto type = std::filesystem::symlink_status(file, ec).type();
    // A missing file passes, because opening creates it; a directory or a device does not.
    if (type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::regular) {
        error = {true, "not a file"};
        return nullptr;
    }
    // SQLite would write its journals through a link; one in their place is moved aside alone,
    // as the store itself holds all that is ours.
    for (const std::filesystem::path& companion : storeCompanionFiles(file)) {
        if (std::filesystem::is_symlink(companion, ec)) moveFileAside(companion);
    }
    // A failed opening sets the message alone, so `unusable` stays false. SQLite reads the content
    // only when a statement needs it, so a file that is no database normally gets past this point
    // and fails in switchToWal().
    auto connection = SqliteConnection::open(file, error.message);
    if (!connection) return nullptr;
    restrictStoreToOwner(file);
    // This must come before BEGIN, since SQLite cannot enter WAL mode inside a transaction.
    if (!switchToWal(*connection, error)) return nullptr;
    // IMMEDIATE takes the write lock at once. Two processes opening a new store together thus
    // cannot both find a table missing; the second waits for up to the busy time-out.
    if (!connection->execute("PRAGMA synchronous=NORMAL") || !connection->execute("BEGIN IMMEDIATE")) {
        fail(error, *connection, "starting the set-up");
        return nullptr;
    }
    for (const EntityDescription* entity : model) {
        if (!prepareTable(*connection, *entity, error)) {
            (void)connection->execute("ROLLBACK");
            return nullptr;
        }
    }
    if (!connection->execute("COMMIT")) {
        // A failed COMMIT can leave the transaction open, hence the rollback, which runs only
        // after the error has been read.
        fail(error, *connection, "finishing the set-up");
        (void)connection->execute("ROLLBACK");
        return nullptr;
    }
    return connection;
}

std::vector<std::filesystem::path> storeCompanionFiles(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> companions;
    for (std::string_view suffix : kCompanionSuffixes) {
        companions.push_back(file);
        // Appends to the file name without a separator: "a.db" becomes "a.db-wal".
        companions.back() += suffix;
    }
    return companions;
}

std::filesystem::path moveStoreAside(const std::filesystem::path& file) {
    // The journals move along because SQLite could take one left under the old name for part of a
    // fresh store.
    return moveFileAside(file, {.companions = kCompanionSuffixes});
}
