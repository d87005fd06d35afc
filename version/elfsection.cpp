#include "version/elfsection.h"

#include "version/littleendian.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace ts {
namespace {

// Where the fields this reader needs stand in the file header and in a section header of either class.
struct ElfLayout {
    std::size_t headerSize;
    std::size_t tableOffsetAt; // e_shoff
    std::size_t wordSize;      // width of e_shoff, sh_offset and sh_size
    std::size_t entrySizeAt;   // e_shentsize; e_shnum and e_shstrndx follow it
    std::size_t sectionHeaderSize;
    std::size_t offsetAt; // sh_offset; sh_size follows it
    std::size_t linkAt;   // sh_link
};

constexpr ElfLayout elf32{52, 0x20, 4, 0x2E, 40, 0x10, 0x18};
constexpr ElfLayout elf64{64, 0x28, 8, 0x3A, 64, 0x18, 0x28};

constexpr char elfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr char elfClass32 = 1;
constexpr char elfClass64 = 2;
constexpr char littleEndianData = 1;
constexpr std::uint32_t sectionWithoutContent = 8; // SHT_NOBITS
constexpr std::uint64_t extendedIndex = 0xFFFF;    // SHN_XINDEX

struct SectionHeader {
    std::uint32_t name = 0;
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
};

// Reads parts of one file and refuses every range that does not lie wholly inside it.
class BoundedFile {
public:
    explicit BoundedFile(const std::string& path);
    std::optional<std::string> read(std::uint64_t offset, std::uint64_t length);
    std::uint64_t size() const { return m_size; }

private:
    std::ifstream m_stream;
    std::uint64_t m_size = 0;
};

BoundedFile::BoundedFile(const std::string& path)
{
    std::error_code error;
    // Opening a FIFO would block; only a regular file can be an executable with a record.
    if (!std::filesystem::is_regular_file(path, error)) {
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return;
    }
    m_stream.open(path, std::ios::binary);
    m_size = m_stream ? size : 0;
}

std::optional<std::string> BoundedFile::read(std::uint64_t offset, std::uint64_t length)
{
    if (offset > m_size || length > m_size - offset) {
        return std::nullopt;
    }
    std::string bytes(length, '\0');
    m_stream.clear();
    m_stream.seekg(static_cast<std::streamoff>(offset));
    m_stream.read(bytes.data(), static_cast<std::streamsize>(length));
    // The file may have shrunk since its size was taken.
    if (m_stream.gcount() != static_cast<std::streamsize>(length)) {
        return std::nullopt;
    }
    return bytes;
}

class ElfSections {
public:
    explicit ElfSections(const std::string& path) : m_file(path) {}
    std::optional<std::string> read(std::string_view name, std::size_t length);

private:
    bool readFileHeader();
    bool takeExtendedCounts();
    std::optional<SectionHeader> sectionHeader(std::uint64_t index);
    std::optional<std::string> readInside(const SectionHeader& section, std::uint64_t at, std::uint64_t length);

    BoundedFile m_file;
    const ElfLayout* m_layout = nullptr;
    std::uint64_t m_tableOffset = 0;
    std::uint64_t m_entrySize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_namesIndex = 0;
};

std::optional<std::string> ElfSections::read(std::string_view name, std::size_t length)
{
    if (!readFileHeader()) {
        return std::nullopt;
    }
    const auto names = sectionHeader(m_namesIndex);
    if (!names) {
        return std::nullopt;
    }
    const std::string wanted = std::string(name) + '\0';
    // Section 0 is reserved and never names a section.
    for (std::uint64_t index = 1; index < m_count; ++index) {
        const auto section = sectionHeader(index);
        if (!section) {
            return std::nullopt;
        }
        if (readInside(*names, section->name, wanted.size()) == wanted) {
            return readInside(*section, 0, length);
        }
    }
    return std::nullopt;
}

bool ElfSections::readFileHeader()
{
    const auto ident = m_file.read(0, 16);
    if (!ident || std::string_view(*ident).substr(0, 4) != std::string_view(elfMagic, 4) ||
        (*ident)[5] != littleEndianData) {
        return false;
    }
    m_layout = (*ident)[4] == elfClass32 ? &elf32 : (*ident)[4] == elfClass64 ? &elf64 : nullptr;
    const auto header = m_layout ? m_file.read(0, m_layout->headerSize) : std::nullopt;
    if (!header) {
        return false;
    }
    m_tableOffset = readLittleEndian(*header, m_layout->tableOffsetAt, m_layout->wordSize);
    m_entrySize = readLittleEndian(*header, m_layout->entrySizeAt, 2);
    m_count = readLittleEndian(*header, m_layout->entrySizeAt + 2, 2);
    m_namesIndex = readLittleEndian(*header, m_layout->entrySizeAt + 4, 2);
    if (m_tableOffset == 0 || m_tableOffset > m_file.size() || m_entrySize < m_layout->sectionHeaderSize ||
        !takeExtendedCounts()) {
        return false;
    }
    // The whole table must lie inside the file, which also keeps every entry's offset from overflowing.
    return m_count <= (m_file.size() - m_tableOffset) / m_entrySize && m_namesIndex < m_count;
}

// A file with very many sections keeps their count and the index of the name table in section 0.
bool ElfSections::takeExtendedCounts()
{
    if (m_count != 0 && m_namesIndex != extendedIndex) {
        return true;
    }
    const auto first = sectionHeader(0);
    if (!first) {
        return false;
    }
    m_count = m_count == 0 ? first->size : m_count;
    m_namesIndex = m_namesIndex == extendedIndex ? first->link : m_namesIndex;
    return true;
}

std::optional<SectionHeader> ElfSections::sectionHeader(std::uint64_t index)
{
    const auto bytes = m_file.read(m_tableOffset + index * m_entrySize, m_layout->sectionHeaderSize);
    if (!bytes) {
        return std::nullopt;
    }
    SectionHeader header;
    header.name = static_cast<std::uint32_t>(readLittleEndian(*bytes, 0, 4));
    header.type = static_cast<std::uint32_t>(readLittleEndian(*bytes, 4, 4));
    header.offset = readLittleEndian(*bytes, m_layout->offsetAt, m_layout->wordSize);
    header.size = readLittleEndian(*bytes, m_layout->offsetAt + m_layout->wordSize, m_layout->wordSize);
    header.link = static_cast<std::uint32_t>(readLittleEndian(*bytes, m_layout->linkAt, 4));
    return header;
}

std::optional<std::string> ElfSections::readInside(const SectionHeader& section, std::uint64_t at, std::uint64_t length)
{
    if (section.type == sectionWithoutContent || at > section.size || length > section.size - at ||
        section.offset > m_file.size() || at > m_file.size() - section.offset) {
        return std::nullopt;
    }
    return m_file.read(section.offset + at, length);
}

} // namespace

std::optional<std::string> readElfSection(const std::string& path, std::string_view name, std::size_t length)
{
    return ElfSections(path).read(name, length);
}

} // namespace ts
