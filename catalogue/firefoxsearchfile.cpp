#include "catalogue/firefoxsearchfile.h"

#include "catalogue/boundedfile.h"
#include "catalogue/opensearchdescription.h"
#include "catalogue/searchtemplate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <lz4.h>

namespace ts::firefox {
namespace {

constexpr std::string_view kMagic("mozLz40\0", 8);
constexpr std::size_t kHeaderSize = kMagic.size() + 4;
// A profile's engines with their icons take some hundred kilobytes; anything far larger is no search file.
constexpr std::uint32_t kMaxContentSize = 16 * 1024 * 1024;

std::string text(const QJsonValue& value)
{
    return value.toString().toStdString();
}

// Where the address is meant for results in the browser: type text/html or none.
bool isResultsUrl(const QJsonObject& url)
{
    const QString type = url.value(QLatin1String("type")).toString();
    const QString method = url.value(QLatin1String("method")).toString();
    return (type.isEmpty() || type.compare(QLatin1String("text/html"), Qt::CaseInsensitive) == 0) &&
           (method.isEmpty() || method.compare(QLatin1String("GET"), Qt::CaseInsensitive) == 0);
}

// Parameters that apply only under a condition of the browser (a purpose, a preference) stay out.
std::vector<opensearch::QueryParameter> plainParameters(const QJsonArray& params)
{
    std::vector<opensearch::QueryParameter> parameters;
    for (const QJsonValue& each : params) {
        const QJsonObject param = each.toObject();
        if (param.contains(QLatin1String("purpose")) || param.contains(QLatin1String("condition")) ||
            param.contains(QLatin1String("pref")) || !param.value(QLatin1String("value")).isString()) {
            continue;
        }
        parameters.push_back({text(param.value(QLatin1String("name"))), text(param.value(QLatin1String("value")))});
    }
    return parameters;
}

std::string searchAddress(const QJsonArray& urls)
{
    for (const QJsonValue& each : urls) {
        const QJsonObject url = each.toObject();
        if (!isResultsUrl(url)) {
            continue;
        }
        const std::string address =
            opensearch::keyFormOfTemplate(text(url.value(QLatin1String("template"))),
                                          plainParameters(url.value(QLatin1String("params")).toArray()), "UTF-8");
        const bool web = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
        if (web && address.find("[KEY]") != std::string::npos) {
            return address;
        }
    }
    return {};
}

// Older versions keep one "_iconURL", newer ones a map of sizes ("16", or a JSON text of width and height).
std::string iconAddress(const QJsonObject& engine)
{
    std::vector<opensearch::DescriptionImage> images;
    const QJsonObject sizes = engine.value(QLatin1String("_iconMapObj")).toObject();
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        opensearch::DescriptionImage image;
        image.address = text(it.value());
        bool plain = false;
        const int side = it.key().toInt(&plain);
        const QJsonObject size = QJsonDocument::fromJson(it.key().toUtf8()).object();
        image.width = plain ? side : size.value(QLatin1String("width")).toInt();
        image.height = plain ? side : size.value(QLatin1String("height")).toInt();
        images.push_back(std::move(image));
    }
    images.push_back({text(engine.value(QLatin1String("_iconURL"))), 0, 0});
    return opensearch::preferredImage(images);
}

std::uint32_t littleEndian32(std::string_view bytes);

// How large a file with this header may be: the header and the largest block that decompresses to the size it
// states. Nothing when the header is wrong or states an implausible size.
std::optional<std::size_t> plausibleFileSize(std::string_view header)
{
    if (header.size() < kHeaderSize || header.substr(0, kMagic.size()) != kMagic) {
        return std::nullopt;
    }
    const std::uint32_t size = littleEndian32(header.substr(kMagic.size(), 4));
    if (size > kMaxContentSize) {
        return std::nullopt;
    }
    return kHeaderSize + static_cast<std::size_t>(LZ4_compressBound(static_cast<int>(size))) + 16;
}

std::uint32_t littleEndian32(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    }
    return value;
}

// The alias the user gave an engine, then those an engine of Firefox's own comes with ("@wikipedia").
std::string aliases(const QJsonObject& engine)
{
    std::string found = text(engine.value(QLatin1String("_metaData")).toObject().value(QLatin1String("alias")));
    for (const QJsonValue& defined : engine.value(QLatin1String("_definedAliases")).toArray()) {
        const std::string alias = text(defined);
        if (!alias.empty()) {
            found += (found.empty() ? "" : " ") + alias;
        }
    }
    return found;
}

} // namespace

std::optional<std::string> decompressMozLz4(std::string_view file)
{
    const auto maxFileSize = plausibleFileSize(file);
    if (!maxFileSize || file.size() > *maxFileSize) {
        return std::nullopt;
    }
    const std::uint32_t size = littleEndian32(file.substr(kMagic.size(), 4));
    const std::string_view block = file.substr(kHeaderSize);
    std::string content(size, '\0');
    const int written =
        LZ4_decompress_safe(block.data(), content.data(), static_cast<int>(block.size()), static_cast<int>(size));
    if (written < 0 || static_cast<std::uint32_t>(written) != size) {
        return std::nullopt;
    }
    return content;
}

std::vector<BrowserEngine> enginesOfSearchJson(std::string_view json)
{
    std::vector<BrowserEngine> engines;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())));
    for (const QJsonValue& each : document.object().value(QLatin1String("engines")).toArray()) {
        if (engines.size() == kMaxBrowserEngines) {
            break;
        }
        const QJsonObject engine = each.toObject();
        BrowserEngine found;
        found.browser = "Firefox";
        found.title = text(engine.value(QLatin1String("_name")));
        found.url = searchAddress(engine.value(QLatin1String("_urls")).toArray());
        if (found.title.empty() || found.url.empty()) {
            continue;
        }
        found.iconAddress = iconAddress(engine);
        found.keywords = aliases(engine);
        engines.push_back(std::move(found));
    }
    return engines;
}

std::vector<BrowserEngine> readSearchFile(const std::string& path)
{
    // The header first: it tells how large the file may be, and a larger one is not read at all.
    const auto header = readFileStart(path, kHeaderSize);
    const auto maxFileSize = header ? plausibleFileSize(*header) : std::nullopt;
    const auto file = maxFileSize ? readBoundedFile(path, *maxFileSize) : std::nullopt;
    const auto json = file ? decompressMozLz4(*file) : std::nullopt;
    return json ? enginesOfSearchJson(*json) : std::vector<BrowserEngine>{};
}

} // namespace ts::firefox
