/*
 * Finds the engines that fit what the user types. The constructor prepares the titles and keywords
 * once; matches and exactKeyword then only compare. Both sides go through the same folding and
 * joining, so accents, letter case, blanks and punctuation make no difference. Results refer to
 * engines by their position in the titles.
 */
#include "quicksearch/enginefilter.h"

#include <algorithm>

namespace ts::quicksearch {
namespace {

bool isMark(QChar character)
{
    const QChar::Category category = character.category();
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

} // namespace

// Each word is kept with the words after it run together, so that "web2" names "Web 2.0" as "web" does. A
// keyword is one more word.
EngineFilter::EngineFilter(const std::vector<QString>& titles, const std::vector<QStringList>& keywords)
{
    m_words.reserve(titles.size());
    for (std::size_t engine = 0; engine < titles.size(); ++engine) {
        std::vector<QString> tails = words(titles[engine]);
        // Goes from the back so that each word takes on a tail that is already complete: "web",
        // "2", "0" turns into "web", "20", "0" and then "web20", "20", "0".
        for (std::size_t i = tails.size(); i-- > 1;) {
            tails[i - 1] += tails[i];
        }
        if (engine < keywords.size() && !keywords[engine].isEmpty()) {
            // Stays empty while no engine has keywords, so exactKeyword then has nothing to go
            // through. Repeating the call with the same size changes nothing.
            m_keywords.resize(titles.size());
            for (const QString& keyword : keywords[engine]) {
                const QString joined = joinedWords(keyword);
                if (!joined.isEmpty()) {
                    m_keywords[engine].push_back(joined);
                    tails.push_back(joined);
                }
            }
        }
        m_words.push_back(std::move(tails));
    }
}

QString EngineFilter::folded(const QString& text)
{
    // The compatibility decomposition takes accents off their letters and ligatures such as "ﬁ" apart.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        if (!isMark(character)) {
            bare.append(character);
        }
    }
    // "Straße" and "STRASSE" both end up as "strasse".
    return bare.toCaseFolded().replace(QChar(0x00DF), QStringLiteral("ss"));
}

std::vector<QString> EngineFilter::words(const QString& text)
{
    const QString foldedText = folded(text);
    std::vector<QString> found;
    qsizetype start = -1;
    // Runs one step past the end, where inWord is false, so that a word reaching the end of the
    // text is closed too.
    for (qsizetype i = 0; i <= foldedText.size(); ++i) {
        const bool inWord = i < foldedText.size() && foldedText.at(i).isLetterOrNumber();
        if (inWord && start < 0) {
            start = i;
        } else if (!inWord && start >= 0) {
            found.push_back(foldedText.mid(start, i - start));
            start = -1;
        }
    }
    return found;
}

QString EngineFilter::joinedWords(const QString& text)
{
    QString joined;
    for (const QString& word : words(text)) {
        joined += word;
    }
    return joined;
}

std::vector<bool> EngineFilter::matches(const QString& typed) const
{
    const QString wanted = joinedWords(typed);
    std::vector<bool> result(m_words.size(), true);
    // Nothing typed, or only blanks and punctuation, leaves all engines in the list.
    if (wanted.isEmpty()) {
        return result;
    }
    for (std::size_t engine = 0; engine < m_words.size(); ++engine) {
        const std::vector<QString>& engineWords = m_words[engine];
        // A match has to begin at the start of a word: for "Web 2.0" both "we" and "2.0" fit, but
        // "eb" does not.
        result[engine] = std::any_of(engineWords.begin(), engineWords.end(),
                                     [&wanted](const QString& word) { return word.startsWith(wanted); });
    }
    return result;
}

std::optional<std::size_t> EngineFilter::exactKeyword(const QString& typed) const
{
    const QString wanted = joinedWords(typed);
    if (wanted.isEmpty()) {
        return std::nullopt;
    }
    // Titles do not count here, and the whole keyword must be typed. When engines share a keyword,
    // the first of them wins.
    for (std::size_t engine = 0; engine < m_keywords.size(); ++engine) {
        const std::vector<QString>& keywords = m_keywords[engine];
        if (std::find(keywords.begin(), keywords.end(), wanted) != keywords.end()) {
            return engine;
        }
    }
    return std::nullopt;
}

} // namespace ts::quicksearch
