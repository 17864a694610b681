#include "Platform/CoreData/StoreFile.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "Platform/CoreData/EntityTable.h"

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return result;
}

// Makes the entity's table, or checks that the existing one has a column of the right type
// for every attribute.
bool prepareTable(SqliteConnection& connection, const EntityDescription& entity, std::string& error) {
    SqliteStatement* columns = connection.statement("SELECT name, type FROM pragma_table_info(?1)");
    if (!columns) {
        error = connection.errorMessage();
        return false;
    }
    columns->bindText(1, entity.name());
    std::map<std::string, std::string> existing;
    SqliteStatement::Step step;
    while ((step = columns->step()) == SqliteStatement::Step::Row) {
        existing.emplace(std::string(columns->columnText(0)), upper(columns->columnText(1)));
    }
    columns->reset();
    if (step == SqliteStatement::Step::Error) {
        error = connection.errorMessage();
        return false;
    }
    if (existing.empty()) {
        if (connection.execute(EntityTable::of(entity).create)) return true;
        error = connection.errorMessage();
        return false;
    }
    for (const AttributeDescription& attribute : entity.attributes()) {
        auto column = existing.find(attribute.name);
        if (column == existing.end() || column->second != columnType(attribute.kind)) {
            error = "the table " + entity.name() + " does not fit the model (" + attribute.name + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<SqliteConnection> openStoreFile(const std::filesystem::path& file,
                                                const std::vector<const EntityDescription*>& model,
                                                std::string& error) {
    auto connection = SqliteConnection::open(file, error);
    if (!connection) return nullptr;
    SqliteStatement* journal = connection->statement("PRAGMA journal_mode=WAL");
    bool wal =
        journal && journal->step() == SqliteStatement::Step::Row && upper(journal->columnText(0)) == "WAL";
    if (journal) journal->reset();
    if (!wal) {
        error = connection->errorMessage();
        return nullptr;
    }
    if (!connection->execute("PRAGMA synchronous=NORMAL") || !connection->execute("BEGIN IMMEDIATE")) {
        error = connection->errorMessage();
        return nullptr;
    }
    for (const EntityDescription* entity : model) {
        if (!prepareTable(*connection, *entity, error)) {
            (void)connection->execute("ROLLBACK");
            return nullptr;
        }
    }
    if (!connection->execute("COMMIT")) {
        error = connection->errorMessage();
        (void)connection->execute("ROLLBACK");
        return nullptr;
    }
    return connection;
}

std::filesystem::path moveStoreAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".broken-" + std::to_string(n);
        if (std::filesystem::exists(aside, ec)) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) return {};
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path companion = file;
            companion += suffix;
            if (!std::filesystem::exists(companion, ec)) continue;
            std::filesystem::path companionAside = aside;
            companionAside += suffix;
            std::filesystem::rename(companion, companionAside, ec);
        }
        return aside;
    }
    return {};
}
