/*
 * Checks how an edited list of titles and switches is merged into the engines read from the file.
 * Each case hands the engines on disk and the listed entries to applyListChanges, and summary
 * flattens the result into one string, so order, switch and address are compared together. The
 * list decides order and switches; the file decides which engines exist and what data they carry.
 */
#include "catalogue/listchanges.h"

#include <gtest/gtest.h>

namespace {

using ts::ListedEngine;
using ts::SearchEngine;

SearchEngine engine(const std::string& title, bool enabled = true)
{
    SearchEngine result;
    result.title = title;
    result.url = "http://" + title + "/?q=[KEY]";
    result.enabled = enabled;
    return result;
}

std::string summary(const std::vector<SearchEngine>& engines)
{
    std::string text;
    for (const SearchEngine& each : engines) {
        text += each.title + (each.enabled ? "+" : "-") + (each.url ? " " + *each.url : "") + "|";
    }
    return text;
}

TEST(ApplyListChanges, TakesTheListsOrderAndSwitchesIntoTheFileAsItIsNow)
{
    // Has the title b but another address than engine("b") makes, so the case that uses it shows
    // that the address on disk comes through.
    SearchEngine edited = engine("b");
    edited.url = "http://changed/[KEY]";
    const struct {
        const char* what;
        std::vector<SearchEngine> onDisk;
        std::vector<ListedEngine> listed;
        std::string expected;
    } cases[] = {
        {"order and switches",
         {engine("a"), engine("b"), engine("c")},
         {{"c", false}, {"a", true}, {"b", true}},
         "c- http://c/?q=[KEY]|a+ http://a/?q=[KEY]|b+ http://b/?q=[KEY]|"},
        {"an engine the file gained follows",
         {engine("a"), engine("new"), engine("b")},
         {{"b", true}, {"a", false}},
         "b+ http://b/?q=[KEY]|a- http://a/?q=[KEY]|new+ http://new/?q=[KEY]|"},
        {"an engine gone from the file stays gone",
         {engine("a")},
         {{"gone", true}, {"a", true}},
         "a+ http://a/?q=[KEY]|"},
        {"the file's data wins over the list's",
         {engine("a"), edited},
         {{"b", true}, {"a", true}},
         "b+ http://changed/[KEY]|a+ http://a/?q=[KEY]|"},
        {"titles compare without regard to case",
         {engine("Äpfel")},
         {{"äPFEL", false}},
         "Äpfel- http://Äpfel/?q=[KEY]|"},
        {"a title listed twice counts once",
         {engine("a"), engine("b")},
         {{"a", false}, {"A", true}, {"b", true}},
         "a- http://a/?q=[KEY]|b+ http://b/?q=[KEY]|"},
        {"an empty file", {}, {{"a", true}}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(summary(ts::applyListChanges(c.onDisk, c.listed)), c.expected) << c.what;
    }
}

} // namespace
