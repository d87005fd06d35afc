#include "platform/wayland/variantkeytext.h"

#include <glib.h>
#include <memory>
#include <vector>

namespace ts::platform {
namespace {

struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
using Variant = std::unique_ptr<GVariant, VariantUnref>;

struct GFree {
    void operator()(gchar* text) const { g_free(text); }
};

// A floating value is sunk, so that the pointer owns it either way.
QString printed(GVariant* value)
{
    const Variant owned(g_variant_ref_sink(value));
    const std::unique_ptr<gchar, GFree> text(g_variant_print(owned.get(), TRUE));
    return QString::fromUtf8(text.get());
}

Variant parsed(const QString& text, const GVariantType* type)
{
    const QByteArray bytes = text.toUtf8();
    return Variant(g_variant_parse(type, bytes.constData(), bytes.constData() + bytes.size(), nullptr, nullptr));
}

QByteArrayList children(const Variant& value)
{
    QByteArrayList strings;
    const gsize count = g_variant_n_children(value.get());
    for (gsize i = 0; i < count; ++i) {
        gsize length = 0;
        const Variant child(g_variant_get_child_value(value.get(), i));
        const gchar* string = g_variant_get_string(child.get(), &length);
        strings << QByteArray(string, static_cast<qsizetype>(length));
    }
    return strings;
}

} // namespace

std::optional<QByteArrayList> parseVariantStrings(const QString& text)
{
    const Variant value = parsed(text, G_VARIANT_TYPE_STRING_ARRAY);
    if (!value) {
        return std::nullopt;
    }
    return children(value);
}

// Without a type GLib takes the text's own ("@as []" names it; a bare "[]" has none and is not read).
std::optional<QByteArrayList> parseVariantStringOrStrings(const QString& text)
{
    const Variant value = parsed(text, nullptr);
    if (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
        return QByteArrayList{QByteArray(g_variant_get_string(value.get(), nullptr))};
    }
    if (value && g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING_ARRAY)) {
        return children(value);
    }
    return std::nullopt;
}

QString printVariantStrings(const QByteArrayList& strings)
{
    std::vector<const gchar*> pointers;
    pointers.reserve(static_cast<std::size_t>(strings.size()));
    for (const QByteArray& string : strings) {
        pointers.push_back(string.constData());
    }
    return printed(g_variant_new_strv(pointers.data(), static_cast<gssize>(pointers.size())));
}

QString printVariantString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return printed(g_variant_new_string(bytes.constData()));
}

} // namespace ts::platform
