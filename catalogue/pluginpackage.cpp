#include "pluginpackage.h"

#include "cataloguefile.h"
#include "inidocument.h"
#include "inifile.h"
#include "textcodec.h"
#include "wholefile.h"
#include "writeerror.h"
#include "ziphandles.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <variant>

namespace ts::package {
namespace {

const char* const kPicturesFolder = "s_img/";

std::string folderWithDelimiter(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

void addEntry(zip_t* archive, const ArchiveEntry& entry, const std::string& password)
{
    zip::Source source(zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0));
    if (!source) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
    source.release(); // the archive owns it now
    const auto at = static_cast<zip_uint64_t>(index);
    // No zip_file_set_mtime here: libzip 1.7.3 then writes encrypted entries that cannot be read.
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) != 0 ||
        (entry.encrypted && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)) {
        throw PackageError(zip::errorText(zip_get_error(archive)));
    }
}

std::string sourceBytes(zip_source_t* source)
{
    if (zip_source_open(source) != 0) {
        throw PackageError(zip::errorText(zip_source_error(source)));
    }
    std::string bytes;
    char buffer[8192];
    zip_int64_t count = 0;
    while ((count = zip_source_read(source, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    const std::string error = count < 0 ? zip::errorText(zip_source_error(source)) : std::string();
    zip_source_close(source);
    if (count < 0) {
        throw PackageError(error);
    }
    return bytes;
}

// What an import takes out of a package.
struct Contents {
    std::string icon;
    std::string description;
    std::string comment;
};

UserMessage unreadable(const std::string& detail)
{
    return UserMessage::fixed(std::string(kUnreadableText) + detail);
}

// Opens the archive held in bytes, which must outlive the returned archive.
std::variant<zip::Archive, UserMessage> openArchive(const std::string& bytes)
{
    zip::Error error;
    zip::Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.get()));
    if (!source) {
        return unreadable(error.text());
    }
    zip::Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, error.get()));
    if (!archive) {
        return unreadable(error.text());
    }
    source.release(); // the archive owns it now
    return archive;
}

// Reads to the end: a wrong password that passed the one-byte check, and any damage, show up as a CRC error
// only on the last read.
std::variant<std::string, UserMessage> readEntry(zip_t* archive, const char* name, std::size_t cap,
                                                 const std::string& password)
{
    const zip_int64_t index = zip_name_locate(archive, name, ZIP_FL_ENC_RAW);
    if (index < 0) {
        return unreadable(std::string(name) + " is missing");
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        return unreadable(zip::errorText(zip_get_error(archive)));
    }
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) == 0 || stat.encryption_method == ZIP_EM_NONE) {
        return unreadable(std::string(name) + " is not encrypted");
    }
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > cap) {
        return unreadable(std::string(name) + " is too large");
    }
    zip::File file(zip_fopen_index_encrypted(archive, static_cast<zip_uint64_t>(index), 0, password.c_str()));
    if (!file) {
        return unreadable(zip::errorText(zip_get_error(archive)));
    }
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            return unreadable(zip::errorText(zip_file_get_error(file.get())));
        }
        if (count == 0) {
            return bytes;
        }
        if (bytes.size() + static_cast<std::size_t>(count) > cap) {
            return unreadable(std::string(name) + " is too large");
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

std::variant<Contents, UserMessage> readPackage(const std::string& packagePath, const std::string& password)
{
    struct stat st {};
    if (::stat(packagePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<std::size_t>(st.st_size) > kMaxPackageBytes) {
        return UserMessage::fixed(kNotAPackageText);
    }
    std::optional<std::string> bytes = readWholeFile(packagePath);
    if (!bytes || bytes->size() > kMaxPackageBytes || bytes->compare(0, 2, kSignature) != 0) {
        return UserMessage::fixed(kNotAPackageText);
    }
    (*bytes)[0] = 'P';
    (*bytes)[1] = 'K';
    auto opened = openArchive(*bytes);
    if (auto* message = std::get_if<UserMessage>(&opened)) {
        return *message;
    }
    const zip::Archive archive = std::move(std::get<zip::Archive>(opened));
    Contents contents;
    auto icon = readEntry(archive.get(), kIconEntry, kMaxIconBytes, password);
    if (auto* message = std::get_if<UserMessage>(&icon)) {
        return *message;
    }
    auto description = readEntry(archive.get(), kDescriptionEntry, kMaxDescriptionBytes, password);
    if (auto* message = std::get_if<UserMessage>(&description)) {
        return *message;
    }
    contents.icon = std::move(std::get<std::string>(icon));
    contents.description = std::move(std::get<std::string>(description));
    int length = 0;
    const char* comment = zip_get_archive_comment(archive.get(), &length, ZIP_FL_ENC_RAW);
    if (comment != nullptr && length > 0) {
        contents.comment.assign(comment, static_cast<std::size_t>(length));
    }
    return contents;
}

// A Windows package may name its picture with a folder; only the file name counts.
std::string pictureFileName(const std::string& picture)
{
    const auto cut = picture.find_last_of("/\\:");
    return cut == std::string::npos ? picture : picture.substr(cut + 1);
}

// The catalogue writes a CR as a blank, so a title or picture name with one would be stored as another name
// than the one checked and saved; no control character makes a usable name.
bool hasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::string descriptionValue(const IniSection* section, const char* key)
{
    const auto raw = section != nullptr ? section->rawValue(key) : std::nullopt;
    return raw ? IniFile::profileValue(*raw) : std::string(kMissingValue);
}

// Adds the picture only when no file of its name is there; returns whether it wrote one.
bool addPicture(const std::string& picturesFolder, const std::string& picture, const std::string& bytes)
{
    const std::string path = picturesFolder + picture;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        return false;
    }
    ::mkdir(picturesFolder.c_str(), 0755);
    writeWholeFile(path, bytes);
    return true;
}

Result refused(UserMessage message)
{
    return Result{false, std::move(message)};
}

} // namespace

std::string buildPackage(const std::vector<ArchiveEntry>& entries, std::string_view comment,
                         const std::string& password)
{
    zip::Error error;
    zip::Source target(zip_source_buffer_create(nullptr, 0, 0, error.get()));
    if (!target) {
        throw PackageError(error.text());
    }
    zip::Archive archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, error.get()));
    if (!archive) {
        throw PackageError(error.text());
    }
    zip_source_keep(target.get()); // the archive took one reference; ours outlives zip_close
    for (const ArchiveEntry& entry : entries) {
        addEntry(archive.get(), entry, password);
    }
    if (zip_set_archive_comment(archive.get(), comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0) {
        throw PackageError(zip::errorText(zip_get_error(archive.get())));
    }
    if (zip_close(archive.get()) != 0) {
        throw PackageError(zip::errorText(zip_get_error(archive.get())));
    }
    archive.release(); // zip_close freed it
    std::string bytes = sourceBytes(target.get());
    if (bytes.size() < 2) {
        throw PackageError("empty archive");
    }
    bytes[0] = kSignature[0];
    bytes[1] = kSignature[1];
    return bytes;
}

std::string descriptionText(const std::string& url, const std::string& picture, const std::string& title)
{
    IniDocument document;
    IniSection& section = document.ensureSection(kDescriptionSection);
    section.setValue(CatalogueFile::kUrl, url);
    section.setValue(CatalogueFile::kPicture, picture);
    section.setValue(kNameKey, title);
    return document.toText();
}

Result createPackage(const std::string& dataFolder, const std::string& title, const std::string& targetFolder,
                     const std::string& password)
{
    const CatalogueFile catalogue(dataFolder);
    const std::string picture = catalogue.readKey(title, CatalogueFile::kPicture).value_or(kMissingValue);
    const std::string url = catalogue.readKey(title, CatalogueFile::kUrl).value_or(kMissingValue);
    struct stat st {};
    const std::string picturePath = dataFolder + kPicturesFolder + picture;
    const std::optional<std::string> icon =
        ::stat(picturePath.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? readWholeFile(picturePath) : std::nullopt;
    if (!icon) {
        return refused(UserMessage::lookedUp(language::kServiceIconMissing));
    }
    if (icon->size() > kMaxIconBytes) {
        return refused(UserMessage::fixed(kIconTooLargeText));
    }
    const std::vector<ArchiveEntry> entries{{kIconEntry, *icon, true},
                                            {kDescriptionEntry, descriptionText(url, picture, title), true}};
    writeWholeFile(folderWithDelimiter(targetFolder) + title + kExtension, buildPackage(entries, kComment, password));
    return Result{true, UserMessage::lookedUp(language::kPackageCreated)};
}

Result importPackage(const std::string& dataFolder, const std::string& packagePath, const std::string& password)
{
    auto read = readPackage(packagePath, password);
    if (auto* message = std::get_if<UserMessage>(&read)) {
        return refused(*message);
    }
    const Contents& contents = std::get<Contents>(read);
    if (contents.comment != kComment) {
        return refused(UserMessage::fixed(kIncompatibleText));
    }
    const IniDocument description = IniDocument::fromText(text::decodeFileText(contents.description));
    const IniSection* section = description.findSection(kDescriptionSection);
    const std::string title = descriptionValue(section, kNameKey);
    if (text::trimBlanks(title).empty() || hasControlCharacter(title)) {
        return refused(UserMessage::fixed(kNoTitleText));
    }
    // A section name ends at the first "]", so such a title could never be found again.
    if (title.find(']') != std::string::npos) {
        return refused(UserMessage{title, {}, kBracketTitleText});
    }
    const CatalogueFile catalogue(dataFolder);
    if (catalogue.titleExists(title)) {
        return refused(UserMessage::lookedUp(language::kAlreadyPresent, title));
    }
    const std::string picture = pictureFileName(descriptionValue(section, CatalogueFile::kPicture));
    if (picture.empty() || picture == "." || picture == ".." || hasControlCharacter(picture)) {
        return refused(UserMessage::fixed(kNoPictureNameText));
    }
    catalogue.writeEngine(title, {{CatalogueFile::kUrl, descriptionValue(section, CatalogueFile::kUrl)},
                                  {CatalogueFile::kPicture, picture},
                                  {CatalogueFile::kStatus, "1"}});
    try {
        addPicture(dataFolder + kPicturesFolder, picture, contents.icon);
    } catch (const WriteError&) {
        catalogue.removeEngine(title);
        throw;
    }
    return Result{true, UserMessage::lookedUp(language::kPackageImported, title)};
}

} // namespace ts::package
