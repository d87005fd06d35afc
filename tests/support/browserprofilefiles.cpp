/*
 * Writes browser profile files for tests through lz4 and the SQLite C API. mozLz4 returns the
 * bytes without touching the disk, while makeWebData and runSql open the database at a path,
 * change it and close it, holding no connection between calls. A failed ASSERT_* ends only the
 * helper, and the calling test runs on.
 */
#include "browserprofilefiles.h"

#include <gtest/gtest.h>
#include <lz4.h>
#include <sqlite3.h>

namespace ts::test {

std::string mozLz4(const std::string& content)
{
    // The bound is the worst case, so incompressible content fits too.
    std::string block(static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(content.size()))), '\0');
    const int size = LZ4_compress_default(content.data(), block.data(), static_cast<int>(content.size()),
                                          static_cast<int>(block.size()));
    block.resize(static_cast<std::size_t>(size));
    // The length is given because a plain C string would stop before the zero byte.
    std::string file("mozLz40\0", 8);
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first: a size of 300 is written as 2C 01 00 00.
        file += static_cast<char>((content.size() >> (8 * i)) & 0xFF);
    }
    return file + block;
}

void makeWebData(const std::string& path, const std::vector<std::vector<const char*>>& rows)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database,
                           "CREATE TABLE keywords (id INTEGER PRIMARY KEY, short_name VARCHAR NOT NULL, keyword "
                           "VARCHAR NOT NULL, favicon_url VARCHAR NOT NULL, url VARCHAR NOT NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const auto& row : rows) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "INSERT INTO keywords (short_name, favicon_url, url, keyword) VALUES (?, ?, ?, ?)",
                           -1, &statement, nullptr);
        for (int i = 0; i < 3; ++i) {
            // Parameters count from 1, the row from 0.
            sqlite3_bind_text(statement, i + 1, row[static_cast<std::size_t>(i)], -1, SQLITE_TRANSIENT);
        }
        // The column is NOT NULL, so a row of three gets "k".
        sqlite3_bind_text(statement, 4, row.size() > 3 ? row[3] : "k", -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
}

void runSql(const std::string& path, const char* sql)
{
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
    sqlite3_close(database);
}

} // namespace ts::test
