#include "fenkclass/passwordmask.h"

#include <QProxyStyle>

namespace rv {

namespace {

class MaskStyle : public QProxyStyle {
public:
    explicit MaskStyle(QChar mask)
        : m_mask(mask)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return m_mask.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    QChar m_mask;
};

} // namespace

void maskPassword(QLineEdit *box, QChar mask)
{
    box->setEchoMode(QLineEdit::Password);
    auto *style = new MaskStyle(mask);
    style->setParent(box);
    box->setStyle(style);
}

} // namespace rv
