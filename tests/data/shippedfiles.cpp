/*
 * Reads the shipped files for the tests: shippedDocument() decodes and parses what shippedBytes()
 * returns, while the catalogue comes through the program's own loader.
 */
#include "shippedfiles.h"

#include "common/textcodec.h"
#include "common/wholefile.h"

namespace ts::test {

std::vector<SearchEngine> shippedCatalogue()
{
    return CatalogueFile(kProgramFolder).load();
}

IniDocument shippedDocument(const std::string& fileName)
{
    return IniDocument::fromText(text::decodeFileText(shippedBytes(fileName)));
}

std::string shippedBytes(const std::string& relativePath)
{
    return readWholeFile(kProgramFolder + relativePath).value_or(std::string());
}

} // namespace ts::test
