#pragma once
// A length limit that holds for typing only: text put in by the program may be
// longer, and may then be shortened but not lengthened.
#include <QLineEdit>
#include <QValidator>

namespace rv {

class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit *box, int limit)
        : QValidator(box)
        , m_limit(limit)
        , m_ceiling(limit)
    {
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString &t) { m_ceiling = qMax(m_limit, int(t.size())); });
    }
    State validate(QString &input, int &) const override
    {
        return input.size() <= m_ceiling ? Acceptable : Invalid;
    }

private:
    int m_limit;
    int m_ceiling;
};

} // namespace rv
