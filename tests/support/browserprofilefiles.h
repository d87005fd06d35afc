#pragma once

#include <string>
#include <vector>

namespace ts::test {

// Firefox's search file: the magic, the content size little-endian, one lz4 block.
std::string mozLz4(const std::string& content);

// A Chromium "Web Data" database with the keywords table; each row is {short_name, favicon_url, url}.
void makeWebData(const std::string& path, const std::vector<std::vector<const char*>>& rows);

// SQL run on the database at path (made when missing), for files that a browser would never write.
void runSql(const std::string& path, const char* sql);

} // namespace ts::test
