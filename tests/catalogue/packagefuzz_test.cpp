// Package descriptions the package fuzzer found to be mishandled; each must be refused and change nothing.
#include "catalogue/cataloguefile.h"
#include "catalogue/enginepictures.h"
#include "catalogue/packagepassword.h"
#include "catalogue/pluginpackage.h"
#include "tempfolder.h"
#include "testfiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace ts {
namespace {

using namespace std::string_literals;

const std::string kCatalogue =
    "[Google]\r\nURL=https://www.google.com/search?q=[KEY]\r\nStatus=1\r\nPIC=Google.png\r\n";

TEST(PackageFuzzFindings, NamesWithControlCharactersAreRefused)
{
    struct Case {
        const char* name;
        std::string description;
        language::MessageKey message;
    };
    const Case cases[] = {
        // The picture was saved under the name with the CR, the catalogue got a blank instead: no picture shown.
        {"CR in the picture name",
         "[DATA]\r\nURL=https://x.example/?q=[KEY]\r\nPIC=Example.png\rrg/find?q=[l\re.png\r\nName=Example\r\n",
         language::kPackageNoPictureName},
        {"NUL in the picture name", "[DATA]\nURL=https://x.example/?q=[KEY]\nPIC=a\0b.png\nName=Example\n"s,
         language::kPackageNoPictureName},
        // Stored as "[Google ]", read as a second Google that the first one hides, yet reported as imported.
        {"CR after an existing title", "[DATA]\r\nURL=https://x.example/?q=[KEY]\r\nPIC=x.png\r\nName=Google\r\r\n",
         language::kPackageHiddenCharacters},
    };
    const std::string password = PackagePassword::builtIn();
    for (const Case& c : cases) {
        const test::TempFolder data;
        data.write("se_data.dat", kCatalogue);
        const std::string packagePath = data.file("p.tsc");
        test::writeFile(packagePath,
                        package::buildPackage({{"icon.png", "picture bytes", true}, {"data.dat", c.description, true}},
                                              package::kComment, password));

        const package::Result result =
            package::importPackage(data.path(), packagePath, password, pictures::pngOfPicture);
        EXPECT_FALSE(result.succeeded) << c.name;
        EXPECT_EQ(result.message, UserMessage::lookedUp(c.message)) << c.name;
        EXPECT_EQ(data.read("se_data.dat"), kCatalogue) << c.name;
        EXPECT_FALSE(std::filesystem::exists(data.file("s_img"))) << c.name;
    }
}

} // namespace
} // namespace ts
