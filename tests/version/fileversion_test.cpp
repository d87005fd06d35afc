/*
 * Checks how a version text is read from a record embedded in a section of an ELF file. Some tests
 * read files made by the build, others assemble a tiny ELF image in memory, change single header
 * fields and write it to a temporary folder for the reader. An image is always built valid first
 * and damaged afterwards, so one change explains a refusal. Whatever is wrong with the file, the
 * expected answer is the same fixed text.
 */
#include "tempfolder.h"
#include "version/fileversion.h"
#include "version/versionrecord.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string noVersion = "NoVersionInfo";
// The folder is a string literal defined by the build, joined to the name at compile time.
const std::string programPath = TS_PROGRAM_DIR "/tapseek";
// The largest 64-bit value. Offsets close to it make a sum of offset and size wrap round to a
// small number, which a careless range check would accept.
constexpr std::uint64_t all64 = ~std::uint64_t{0};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites width bytes at the given place, lowest byte first, whatever the byte order of the
// machine: 237 in two bytes becomes ED 00. The bytes must already exist, since the string is not
// grown, and higher bits that do not fit are dropped.
void put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Builds a 20-byte record: the magic, four 16-bit version parts at 8, 10, 12 and 14, and the
// 32-bit flags at 16.
std::string recordBytes(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, std::uint32_t flags)
{
    std::string bytes(ts::versionRecordMagic, sizeof ts::versionRecordMagic);
    // Makes room with zeros, since put() only replaces bytes that are there.
    bytes.resize(20);
    put(bytes, 8, a, 2);
    put(bytes, 10, b, 2);
    put(bytes, 12, c, 2);
    put(bytes, 14, d, 2);
    put(bytes, 16, flags, 4);
    return bytes;
}

// Where the fields stand in each ELF class, as the ELF format fixes them.
struct ElfClass {
    char id;
    std::size_t headerSize;
    // Place of the section table's offset in the file header; its width is wordSize.
    std::size_t tableOffsetAt;
    std::size_t wordSize;
    // The section count and the index of the name table follow this field directly, at +2 and +4.
    std::size_t entrySizeAt;
    std::size_t entrySize;
    // Counted from the start of a section header; the section's size follows one word later.
    std::size_t offsetAt;
    std::size_t linkAt;
};
const ElfClass elf32{1, 52, 0x20, 4, 0x2E, 40, 0x10, 0x18};
const ElfClass elf64{2, 64, 0x28, 8, 0x3A, 64, 0x18, 0x28};

enum class Field { TableOffset, EntrySize, Count, NamesIndex, Name, Type, Offset, Size, Link };

// A minimal little-endian ELF file: header, the section's bytes, the name table, then the reserved section
// header, the one of the name table (index 1) and the one of the section (index 2).
class ElfImage {
public:
    // The header comes first and the table last, because the table needs the offsets that append()
    // returns. With a 64-bit header, a 20-byte record and the name .tapseek_version, the content
    // starts at 64, the names at 84 and the table at 112, which gives 304 bytes in all.
    ElfImage(const ElfClass& elfClass, const std::string& sectionName, const std::string& content)
        : m_class(elfClass), m_bytes(elfClass.headerSize, '\0')
    {
        // After the four magic bytes come the class, 1 for little endian and 1 for the ELF
        // version.
        m_bytes.replace(0, 7, std::string{0x7F, 'E', 'L', 'F', elfClass.id, 1, 1});
        // The length is given because the literal begins with a NUL. Offset 0 is the empty name,
        // .shstrtab starts at 1 and the section's own name at 11, which are the values used for
        // Field::Name below.
        const std::string names = std::string("\0.shstrtab\0", 11) + sectionName + '\0';
        const std::size_t contentAt = append(content);
        const std::size_t namesAt = append(names);
        m_tableAt = append(std::string(3 * elfClass.entrySize, '\0'));
        set(Field::TableOffset, m_tableAt);
        set(Field::EntrySize, elfClass.entrySize);
        set(Field::Count, 3);
        set(Field::NamesIndex, 1);
        // Type 3 is a string table, type 1 in the next line is ordinary program data.
        setSection(1, {{Field::Name, 1}, {Field::Type, 3}, {Field::Offset, namesAt}, {Field::Size, names.size()}});
        setSection(2, {{Field::Name, 11}, {Field::Type, 1}, {Field::Offset, contentAt}, {Field::Size, content.size()}});
    }

    // Replaces one field in place, so the file keeps its size. The section number counts only for
    // the fields from Name on; the four before it belong to the file header. In the 32-bit class a
    // word has 4 bytes, so all64 is stored as 0xFFFFFFFF.
    void set(Field field, std::uint64_t value, std::size_t section = 0)
    {
        const std::size_t entry = m_tableAt + section * m_class.entrySize;
        switch (field) {
        case Field::TableOffset:
            return put(m_bytes, m_class.tableOffsetAt, value, m_class.wordSize);
        case Field::EntrySize:
            return put(m_bytes, m_class.entrySizeAt, value, 2);
        case Field::Count:
            return put(m_bytes, m_class.entrySizeAt + 2, value, 2);
        case Field::NamesIndex:
            return put(m_bytes, m_class.entrySizeAt + 4, value, 2);
        case Field::Name:
            return put(m_bytes, entry, value, 4);
        case Field::Type:
            return put(m_bytes, entry + 4, value, 4);
        case Field::Offset:
            return put(m_bytes, entry + m_class.offsetAt, value, m_class.wordSize);
        case Field::Size:
            return put(m_bytes, entry + m_class.offsetAt + m_class.wordSize, value, m_class.wordSize);
        case Field::Link:
            return put(m_bytes, entry + m_class.linkAt, value, 4);
        }
    }

    void setSection(std::size_t section, std::initializer_list<std::pair<Field, std::uint64_t>> values)
    {
        for (const auto& [field, value] : values) {
            set(field, value, section);
        }
    }

    std::string& bytes() { return m_bytes; }
    const ElfClass& elfClass() const { return m_class; }

private:
    // Returns the offset at which the added part begins.
    std::size_t append(const std::string& part)
    {
        m_bytes += part;
        return m_bytes.size() - part.size();
    }

    // Only a reference is kept, so the ElfClass must outlive the image; elf32 and elf64 do.
    const ElfClass& m_class;
    std::string m_bytes;
    // The true place of the table. It stays right when a test stores a false TableOffset, so later
    // calls of set() still hit the section headers.
    std::size_t m_tableAt = 0;
};

std::string versionTextOf(ElfImage& image)
{
    const ts::test::TempFolder folder;
    folder.write("image", image.bytes());
    return ts::fileVersionText(folder.file("image"));
}

TEST(FileVersionText, ReadsTheRecordThatTheBuildEmbedded)
{
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {programPath, TS_PROGRAM_VERSION_TEXT},
        {TS_VERSION_FIXTURE, "1.4.2.237 beta private"},
        {TS_VERSION_FIXTURE_ALL, "65535.0.10.0 debug beta private special"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ts::fileVersionText(c.path), c.expected) << c.path;
    }
}

TEST(FileVersionText, FilesWithoutRecordGiveNoVersionInfo)
{
    const ts::test::TempFolder folder;
    folder.write("notes.txt", "1.4.2.237\n");
    folder.write("empty", "");
    // A folder and an empty path are in the list as well, since neither can be read as a file.
    std::vector<std::string> paths = {
        "/proc/self/exe", // this test links the reader but carries no record
        folder.file("notes.txt"), folder.file("empty"), folder.file("missing"), folder.path(), "",
    };
    if (std::filesystem::exists("/bin/true")) {
        paths.push_back("/bin/true");
    }
    for (const std::string& path : paths) {
        EXPECT_EQ(ts::fileVersionText(path), noVersion) << path;
    }
}

TEST(FileVersionText, ReadsBothElfClasses)
{
    for (const ElfClass* elfClass : {&elf32, &elf64}) {
        // Bits without a word of their own are left out; bytes after the record do not matter.
        ElfImage image(*elfClass, ".tapseek_version", recordBytes(1, 4, 2, 237, 2 | 4 | 16 | 64) + "tail");
        // The class is a char holding 1 or 2, so it is cast to be printed as a number.
        EXPECT_EQ(versionTextOf(image), "1.4.2.237 beta") << "class " << int(elfClass->id);
    }
}

TEST(FileVersionText, FindsCountsKeptInTheReservedSection)
{
    for (const ElfClass* elfClass : {&elf32, &elf64}) {
        ElfImage image(*elfClass, ".tapseek_version", recordBytes(2, 0, 0, 7, 0));
        // ELF files with too many sections store 0 as the count and 0xFFFF as the name index. The
        // real values then stand in section 0, the count in its size and the index in its link.
        image.set(Field::Count, 0);
        image.set(Field::NamesIndex, 0xFFFF);
        image.setSection(0, {{Field::Size, 3}, {Field::Link, 1}});
        EXPECT_EQ(versionTextOf(image), "2.0.0.7") << "class " << int(elfClass->id);
    }
}

TEST(FileVersionText, SectionsThatHoldNoRecordGiveNoVersionInfo)
{
    struct Case {
        const char* what;
        std::string sectionName;
        std::string content;
        std::function<void(ElfImage&)> change;
    };
    const std::string record = recordBytes(1, 4, 2, 237, 0);
    const auto nothing = [](ElfImage&) {
    };
    const Case cases[] = {
        {"longer name", ".tapseek_versions", record, nothing},
        {"shorter name", ".tapseek_versio", record, nothing},
        {"other magic", ".tapseek_version", "TSVREC02" + record.substr(8), nothing},
        {"record cut short", ".tapseek_version", record.substr(0, 19), nothing},
        {"section without content", ".tapseek_version", record,
         [](ElfImage& image) {
             // Type 8 marks a section that takes no space in the file, so its offset leads to no
             // content of its own.
             image.set(Field::Type, 8, 2);
         }},
        {"big endian", ".tapseek_version", record,
         [](ElfImage& image) {
             // Byte 5 names the byte order, and 2 stands for big endian.
             image.bytes()[5] = 2;
         }},
        {"unknown class", ".tapseek_version", record,
         [](ElfImage& image) {
             image.bytes()[4] = 3;
         }},
        {"no section table", ".tapseek_version", record,
         [](ElfImage& image) {
             // Offset 0 is how ELF says that there is no section table.
             image.set(Field::TableOffset, 0);
         }},
    };
    for (const Case& c : cases) {
        ElfImage image(elf64, c.sectionName, c.content);
        c.change(image);
        EXPECT_EQ(versionTextOf(image), noVersion) << c.what;
    }
}

TEST(FileVersionText, DamagedHeadersGiveNoVersionInfoWithoutReadingOutside)
{
    struct Case {
        const char* what;
        std::function<void(ElfImage&)> damage;
    };
    const Case cases[] = {
        {"table beyond the end",
         [](ElfImage& i) {
             i.set(Field::TableOffset, i.bytes().size());
         }},
        {"table offset near the top",
         [](ElfImage& i) {
             // In the 64-bit image the table takes 192 bytes, and this offset plus 192 wraps round
             // to 183, which lies inside the 304-byte file.
             i.set(Field::TableOffset, all64 - 8);
         }},
        {"table partly outside",
         [](ElfImage& i) {
             i.set(Field::TableOffset, i.bytes().size() - 8);
         }},
        {"entries too small",
         [](ElfImage& i) {
             i.set(Field::EntrySize, 8);
         }},
        {"count beyond the file",
         [](ElfImage& i) {
             i.set(Field::Count, 0xFFFE);
         }},
        {"name table index out of range",
         [](ElfImage& i) {
             // The image has sections 0 to 2, so 3 is the first index past the end.
             i.set(Field::NamesIndex, 3);
         }},
        {"huge count in the reserved section",
         [](ElfImage& i) {
             // A count of 0 sends the reader to the size field of section 0, where the huge number
             // waits.
             i.set(Field::Count, 0);
             i.set(Field::Size, all64, 0);
         }},
        {"name beyond the name table",
         [](ElfImage& i) {
             i.set(Field::Name, 0xFFFFFFFF, 2);
         }},
        {"name table offset near the top",
         [](ElfImage& i) {
             i.set(Field::Offset, all64 - 4, 1);
         }},
        {"name table larger than the file",
         [](ElfImage& i) {
             // The start is inside the file, but start plus size wraps round to just below the
             // file's size, so the sum alone looks valid.
             i.set(Field::Offset, i.bytes().size() - 4, 1);
             i.set(Field::Size, all64, 1);
         }},
        {"record beyond the end",
         [](ElfImage& i) {
             i.set(Field::Offset, i.bytes().size(), 2);
         }},
        {"record offset near the top",
         [](ElfImage& i) {
             i.set(Field::Offset, all64 - 4, 2);
         }},
        {"record larger than the file",
         [](ElfImage& i) {
             // Only 10 bytes are left here for a 20-byte record, although the stated size claims
             // far more.
             i.set(Field::Offset, i.bytes().size() - 10, 2);
             i.set(Field::Size, all64, 2);
         }},
    };
    for (const ElfClass* elfClass : {&elf32, &elf64}) {
        for (const Case& c : cases) {
            ElfImage image(*elfClass, ".tapseek_version", recordBytes(1, 4, 2, 237, 0));
            c.damage(image);
            EXPECT_EQ(versionTextOf(image), noVersion) << c.what << ", class " << int(elfClass->id);
        }
    }
}

TEST(FileVersionText, TruncatedProgramGivesNoVersionInfo)
{
    const std::string program = readFile(programPath);
    // Makes sure that the short lengths below really cut the program.
    ASSERT_GT(program.size(), 4096u);
    const ts::test::TempFolder folder;
    folder.write("whole", program);
    // The untouched copy must be readable, or the failures below would prove nothing about the
    // cutting.
    ASSERT_EQ(ts::fileVersionText(folder.file("whole")), TS_PROGRAM_VERSION_TEXT);
    // The lengths stop at nothing, after the magic, inside the header, one byte short of a 64-bit
    // header, halfway, and one byte before the end.
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{4}, std::size_t{20}, std::size_t{63}, program.size() / 2, program.size() - 1}) {
        folder.write("cut", program.substr(0, length));
        EXPECT_EQ(ts::fileVersionText(folder.file("cut")), noVersion) << length << " bytes";
    }
}

} // namespace
