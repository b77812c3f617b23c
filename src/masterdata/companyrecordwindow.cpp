/*
 * Builds a form from CompanyRecord::lineFields() plus a remark box and keeps the record in step
 * with the typing. The constructor only lays out the widgets; initStep() reads the record, fills
 * the boxes and connects them. As each edit goes straight into m_record, saving only has to store
 * the record, and cancelling has to drop its changes.
 */
#include "masterdata/companyrecordwindow.h"
#include "core/forms.h"
#include "core/paths.h"
#include "core/uiservices.h"
#include "fenkclass/banner.h"
#include "fenkclass/doform.h"
#include "fenkclass/inputtext.h"
#include "fenkclass/mainframe.h"
#include "masterdata/columnwidths.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rv::masterdata {

CompanyRecordWindow::CompanyRecordWindow(QWidget *parent)
    : tfrom(parent)
{
    setObjectName(forms::CompanyRecord);
    setWindowTitle(QStringLiteral("本公司资料"));
    setModal(false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowIcon(programIcon());

    auto *banner = titleBanner(QStringLiteral("本公司资料"), this);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // A field added to lineFields() gets its box, label, loading and write-back from this loop and
    // the one in initStep(). It also needs an entry in columnWidth(), which otherwise answers 0 as
    // its maximum length.
    for (const auto &f : CompanyRecord::lineFields()) {
        auto *box = new inputtext(this);
        box->setObjectName(f.name);
        box->setUpperCase(false);
        box->setMaxLength(masterdata::columnWidth(QStringLiteral("bgsxxb"), f.name));
        box->setMinimumWidth(420);
        // Keyed by column name, so initStep() visits the boxes in alphabetical order, not in the
        // order on screen. That does no harm, as no box depends on another.
        m_boxes.insert(f.name, box);
        form->addRow(f.caption, box);
    }
    m_remark = new myeditbox(this);
    m_remark->setObjectName(QStringLiteral("bz"));
    m_remark->setMaxLength(masterdata::columnWidth(QStringLiteral("bgsxxb"), QStringLiteral("bz")));
    m_remark->setFixedHeight(90);
    form->addRow(QStringLiteral("备注"), m_remark);

    m_save = new QPushButton(QStringLiteral("保存(&S)"), this);
    // A hot key of its own, so that Alt+S cannot reach the wrong button.
    m_cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(banner, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
}

void CompanyRecordWindow::initStep()
{
    m_record.fill().show();
    // Without a row CompanyRecord::setValue() ignores what it is given, so the boxes are locked
    // rather than letting typed text get lost.
    const bool editable = m_record.hasRow();
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        inputtext *box = it.value();
        // The text is set before the signal is connected; loading therefore never counts as an
        // edit.
        box->setText(m_record.value(it.key()));
        box->setReadOnly(!editable);
        // Copied for the handler, which runs long after the loop's iterator has gone.
        const QString field = it.key();
        connect(box, &QLineEdit::textChanged, this, [this, field](const QString &t) {
            if (m_record.value(field) != t)
                m_record.setValue(field, t);
        });
    }
    m_remark->setPlainText(m_record.value(QStringLiteral("bz")));
    m_remark->setReadOnly(!editable);
    // This signal carries no text, so the handler reads the box itself. As with the line boxes,
    // text equal to the record's is not written back.
    connect(m_remark, &QPlainTextEdit::textChanged, this, [this] {
        if (m_record.value(QStringLiteral("bz")) != m_remark->toPlainText())
            m_record.setValue(QStringLiteral("bz"), m_remark->toPlainText());
    });
    // The window closes only after a successful save.
    connect(m_save, &QPushButton::clicked, this, [this] {
        const Outcome failed = m_record.save();
        if (!failed.isEmpty()) {
            // The changes stay in the window so that they can be saved again or dropped.
            failed.show();
            return;
        }
        close();
    });
    // The edits already sit in the record, so they are dropped there before the window closes.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_record.discard();
        close();
    });
}

} // namespace rv::masterdata

namespace rv::masterdata {

// The arguments are not used. The main frame becomes the window's parent.
QWidget *CompanyRecordWindow::openForm(const QVariantList &)
{
    return tfrom::openNew(new CompanyRecordWindow(mainFrame()));
}

} // namespace rv::masterdata
