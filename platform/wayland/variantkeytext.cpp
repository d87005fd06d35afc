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

} // namespace

std::optional<QByteArrayList> parseVariantStrings(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const Variant value(g_variant_parse(G_VARIANT_TYPE_STRING_ARRAY, bytes.constData(),
                                        bytes.constData() + bytes.size(), nullptr, nullptr));
    if (!value) {
        return std::nullopt;
    }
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
