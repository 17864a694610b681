/*
 * Builds a SQLite table from an entity's attribute list and runs a fixed set of prepared
 * statements on it. The constructor creates the table and the statements, which the other methods
 * reuse by binding, stepping and resetting them. The attribute order is shared by all of them: it
 * sets the column order, the insert positions and the order of values in each row read back.
 */
#include "BareEntityTable.h"

#include <string>

namespace {

// Double and Date share REAL.
const char* columnType(AttributeKind kind) {
    switch (kind) {
        case AttributeKind::Text:
            return "TEXT";
        case AttributeKind::Integer:
            return "INTEGER";
        case AttributeKind::Double:
        case AttributeKind::Date:
            return "REAL";
    }
    return "";
}

// SQLITE_STATIC means SQLite keeps the pointer and makes no copy of the text, so the value must
// stay alive and unchanged until the statement has been stepped.
void bind(sqlite3_stmt* statement, int index, const AttributeValue& value) {
    if (auto text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else if (auto integer = std::get_if<int64_t>(&value)) {
        sqlite3_bind_int64(statement, index, *integer);
    } else if (auto real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, index, *real);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

// Goes by the type stored in the row, not the declared column type. NULL and blobs become
// monostate, which bind writes back as NULL.
AttributeValue columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement, column);
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                               static_cast<size_t>(sqlite3_column_bytes(statement, column)));
        default:
            return std::monostate();
    }
}

}  // namespace

BareEntityTable::BareEntityTable(const EntityDescription& entity, const std::filesystem::path& file)
    : entity_(entity) {
    // The CREATE TABLE below has no IF NOT EXISTS, so a table left from an earlier run would make
    // it fail.
    std::filesystem::remove(file);
    sqlite3_open(file.c_str(), &db_);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    std::string columns, definitions, placeholders;
    for (const AttributeDescription& a : entity.attributes()) {
        // Attributes a (Text) and b (Integer) give the columns "a, b", the definitions ", a TEXT,
        // b INTEGER" and the placeholders "?, ?". Each definition starts with a comma because it
        // follows the Z_PK column.
        std::string separator = columns.empty() ? "" : ", ";
        columns += separator + a.name;
        definitions += ", " + a.name + " " + columnType(a.kind);
        placeholders += separator + "?";
    }
    const std::string& table = entity.name();
    exec("CREATE TABLE " + table + " (Z_PK INTEGER PRIMARY KEY AUTOINCREMENT" + definitions + ")");
    insert_ = prepare("INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")");
    // The queries below name myId, createTime and requestTimeStamp, so the entity must have these
    // attributes. Rows with equal createTime come in Z_PK order, which keeps the result order
    // fixed.
    std::string select = "SELECT Z_PK, " + columns + " FROM " + table + " WHERE ";
    selectNewest_ = prepare(select + "myId = ?1 ORDER BY createTime DESC, Z_PK LIMIT ?2");
    selectGeneration_ =
        prepare(select + "requestTimeStamp = ?1 AND myId = ?2 ORDER BY createTime DESC, Z_PK");
    restamp_ = prepare("UPDATE " + table + " SET requestTimeStamp = ?1 WHERE Z_PK = ?2");
}

BareEntityTable::~BareEntityTable() {
    // sqlite3_close refuses to close a connection that still has unfinalized statements, so these
    // go first.
    for (sqlite3_stmt* statement : {insert_, selectNewest_, selectGeneration_, restamp_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void BareEntityTable::exec(const std::string& sql) {
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

sqlite3_stmt* BareEntityTable::prepare(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    return statement;
}

void BareEntityTable::insert(const std::vector<std::shared_ptr<ManagedObject>>& objects) {
    exec("BEGIN IMMEDIATE");
    size_t count = entity_.attributes().size();
    for (const auto& object : objects) {
        // Holds the row's values until the step below, since bind leaves SQLite pointing into
        // them.
        std::vector<AttributeValue> values(count);
        for (size_t i = 0; i < count; ++i) {
            values[i] = entity_.value(*object, i);
            // SQLite counts parameters from 1, the attributes count from 0.
            bind(insert_, static_cast<int>(i + 1), values[i]);
        }
        sqlite3_step(insert_);
        // A statement must be reset before it can be bound again. The old bindings remain, but the
        // next object overwrites each one.
        sqlite3_reset(insert_);
    }
    exec("COMMIT");
}

// SQLite reads a negative limit as no limit.
std::vector<BareRow> BareEntityTable::readNewest(const char* myId, int limit) {
    sqlite3_bind_text(selectNewest_, 1, myId, -1, SQLITE_STATIC);
    sqlite3_bind_int(selectNewest_, 2, limit);
    return readRows(selectNewest_);
}

std::vector<BareRow> BareEntityTable::readGeneration(const char* stamp, const char* myId) {
    sqlite3_bind_text(selectGeneration_, 1, stamp, -1, SQLITE_STATIC);
    sqlite3_bind_text(selectGeneration_, 2, myId, -1, SQLITE_STATIC);
    return readRows(selectGeneration_);
}

// Takes the half-open range from first up to but not including last. Only the table changes; the
// rows in memory keep their old stamp.
void BareEntityTable::restamp(const BareRow* first, const BareRow* last, const char* stamp) {
    exec("BEGIN IMMEDIATE");
    for (const BareRow* row = first; row != last; ++row) {
        sqlite3_bind_text(restamp_, 1, stamp, -1, SQLITE_STATIC);
        sqlite3_bind_int64(restamp_, 2, row->pk);
        sqlite3_step(restamp_);
        sqlite3_reset(restamp_);
    }
    exec("COMMIT");
}

// Column 0 is Z_PK, so the attribute values start at column 1 and there is one fewer of them than
// columns. The final reset ends the read and lets the caller's next bind succeed.
std::vector<BareRow> BareEntityTable::readRows(sqlite3_stmt* statement) {
    std::vector<BareRow> rows;
    int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        BareRow& row = rows.emplace_back();
        row.pk = sqlite3_column_int64(statement, 0);
        row.values.reserve(static_cast<size_t>(columns - 1));
        for (int column = 1; column < columns; ++column) row.values.push_back(columnValue(statement, column));
    }
    sqlite3_reset(statement);
    return rows;
}
