#pragma once

#include <QProxyStyle>

namespace ts {

// Tooltips come at once and stay up for ten seconds.
class TooltipStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay) {
            return 0;
        }
        if (hint == SH_ToolTip_FallAsleepDelay) {
            return 10000;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace ts
