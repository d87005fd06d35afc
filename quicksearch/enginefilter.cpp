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

// Each word is kept with the words after it run together, so that "web2" names "Web 2.0" as "web" does.
EngineFilter::EngineFilter(const std::vector<QString>& titles)
{
    m_words.reserve(titles.size());
    for (const QString& title : titles) {
        std::vector<QString> tails = words(title);
        for (std::size_t i = tails.size(); i-- > 1;) {
            tails[i - 1] += tails[i];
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
    return bare.toCaseFolded().replace(QChar(0x00DF), QStringLiteral("ss"));
}

std::vector<QString> EngineFilter::words(const QString& text)
{
    const QString foldedText = folded(text);
    std::vector<QString> found;
    qsizetype start = -1;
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

std::vector<bool> EngineFilter::matches(const QString& typed) const
{
    QString wanted;
    for (const QString& word : words(typed)) {
        wanted += word;
    }
    std::vector<bool> result(m_words.size(), true);
    if (wanted.isEmpty()) {
        return result;
    }
    for (std::size_t engine = 0; engine < m_words.size(); ++engine) {
        const std::vector<QString>& engineWords = m_words[engine];
        result[engine] = std::any_of(engineWords.begin(), engineWords.end(),
                                     [&wanted](const QString& word) { return word.startsWith(wanted); });
    }
    return result;
}

} // namespace ts::quicksearch
