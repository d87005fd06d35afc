#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace ts::quicksearch {

// Which engines a text typed into the popup names: those with a word of their title that begins with it,
// whatever the letter case and accents ("wi" names "Wikipedia (de)", "wo" names "Wörterbuch"); a text that
// runs on past the word goes on into the next ones ("web2" names "Web 2.0"). The words are
// folded once, when the popup is built, so that a key costs no more than a comparison per word. An engine's
// keywords count as words of its title, and a keyword typed whole names its engine above all others.
class EngineFilter final {
public:
    EngineFilter() = default;
    // keywords: one list per title, or none at all.
    explicit EngineFilter(const std::vector<QString>& titles, const std::vector<QStringList>& keywords = {});

    // One flag per title, in the order given; every flag is set for an empty text.
    std::vector<bool> matches(const QString& typed) const;
    // The first engine with a keyword that the text spells whole ("w" for the keyword "W"), if any.
    std::optional<std::size_t> exactKeyword(const QString& typed) const;

    // Lower case without accents; the German sharp s as "ss", as people type it on keyboards without one.
    static QString folded(const QString& text);
    // The folded words of a text: its runs of letters and digits.
    static std::vector<QString> words(const QString& text);

private:
    // The folded words of a text run together, as a typed text is compared.
    static QString joinedWords(const QString& text);

    std::vector<std::vector<QString>> m_words;
    std::vector<std::vector<QString>> m_keywords; // folded, one list per engine; empty without keywords
};

} // namespace ts::quicksearch
