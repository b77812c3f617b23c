#include "fenkclass/banner.h"

#include <QLabel>

namespace rv {

QLabel *titleBanner(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("banner"));
    l->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: #1f4e79; padding: 2px;"));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace rv
