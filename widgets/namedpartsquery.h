#pragma once

#include <QEvent>
#include <QList>
#include <QRect>
#include <QString>

namespace ts::widgets {

// Asks a widget for the controls it draws itself under names of their own (the popup's engine icons, IMG_1,
// IMG_2, ..., are parts of one widget), so that a test probe finds them as it finds widgets by object name. Sent
// to a widget without such parts, it stays unaccepted and empty. The quick search module and a test host that
// loads it each compile this header and share nothing else of it, so it stays plain data.
class NamedPartsQuery final : public QEvent {
public:
    struct Part {
        QString name;
        QRect geometry; // in the widget's coordinates
        bool focus = false;
    };

    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 0x7473);

    NamedPartsQuery() : QEvent(kType) { setAccepted(false); }

    QList<Part> parts;
};

} // namespace ts::widgets
