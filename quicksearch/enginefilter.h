#pragma once

#include <QString>
#include <vector>

namespace ts::quicksearch {

// Which engines a text typed into the popup names: those with a word of their title that begins with it,
// whatever the letter case and accents ("wi" names "Wikipedia (de)", "wo" names "Wörterbuch"); a text that
// runs on past the word goes on into the next ones ("web2" names "Web 2.0"). The words are
// folded once, when the popup is built, so that a key costs no more than a comparison per word.
class EngineFilter final {
public:
    EngineFilter() = default;
    explicit EngineFilter(const std::vector<QString>& titles);

    // One flag per title, in the order given; every flag is set for an empty text.
    std::vector<bool> matches(const QString& typed) const;

    // Lower case without accents; the German sharp s as "ss", as people type it on keyboards without one.
    static QString folded(const QString& text);
    // The folded words of a text: its runs of letters and digits.
    static std::vector<QString> words(const QString& text);

private:
    std::vector<std::vector<QString>> m_words;
};

} // namespace ts::quicksearch
