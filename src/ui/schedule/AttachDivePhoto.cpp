/*
 * A modal dialog collects a description and a JPEG file path, then passes both to AttachDivePhoto
 * along with the plan id from the current row of qryEPlan. Prepare empties the two fields before
 * each showing, and showEvent puts the focus on the description. Enter moves between controls
 * instead of pressing a button. Saving emits photoSaved and closes the dialog with accept only
 * when a plan row is current and no DataError is raised. Otherwise the dialog stays open and keeps
 * what was typed.
 */
#include "AttachDivePhoto.h"
#include "ScheduleWindows.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "schedule/DivePhotos.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "widgets/BuddyLabel.h"
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TfrmAttachDivePhoto::TfrmAttachDivePhoto(TdtmMain& dm, UiServices& ui, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_ui(ui), m_description(new QLineEdit(this)),
      m_picture(new QLineEdit(this)) {
    AddTrace(QStringLiteral("Save Dive Image -> Form Creation"));
    setObjectName(QStringLiteral("frmAttachDivePhoto"));
    setWindowTitle(QStringLiteral("Save new JPEG image against the dive"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    TakeWindowColour(this);

    m_description->setObjectName(QStringLiteral("edtDescription"));
    m_picture->setObjectName(QStringLiteral("edtSelectPic"));
    // Both fields hold at most 255 characters, and a longer path set by browse is truncated to
    // that limit as well.
    m_description->setMaxLength(255);
    m_picture->setMaxLength(255);
    auto* browseButton = new QToolButton(this);
    browseButton->setObjectName(QStringLiteral("btnSelectPic"));
    browseButton->setText(QStringLiteral("..."));
    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setToolTip(QStringLiteral("save and use the information"));
    // Without auto-default, Save never becomes the default button when focused, so Enter reaches
    // keyPressEvent and moves the focus instead of saving.
    save->setAutoDefault(false);

    auto* layout = new QGridLayout(this);
    // Each field is named by its label's words; the browse button by what it does.
    layout->addWidget(
        BuddyLabel(QStringLiteral("lblDescription"), QStringLiteral("Description"), m_description, this), 0,
        0);
    layout->addWidget(m_description, 0, 1, 1, 2);
    layout->addWidget(
        BuddyLabel(QStringLiteral("lblSelectPic"), QStringLiteral("JPEG File"), m_picture, this), 1, 0);
    browseButton->setAccessibleName(QStringLiteral("Select JPEG file"));
    layout->addWidget(m_picture, 1, 1);
    layout->addWidget(browseButton, 1, 2);
    layout->addWidget(save, 2, 1, 1, 2, Qt::AlignRight);
    layout->setColumnMinimumWidth(1, 360);

    connect(browseButton, &QToolButton::clicked, this, &TfrmAttachDivePhoto::browse);
    connect(save, &QPushButton::clicked, this, &TfrmAttachDivePhoto::save);
}

void TfrmAttachDivePhoto::Prepare() {
    m_description->clear();
    m_picture->clear();
}

void TfrmAttachDivePhoto::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_description->setFocus();
}

void TfrmAttachDivePhoto::keyPressEvent(QKeyEvent* event) {
    // Enter moves on to the next control, as Tab does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmAttachDivePhoto::browse() {
    // The file dialog opens at the path already in the field, so a second browse starts where the
    // first one ended.
    QFileDialog dialog(this, QStringLiteral("Please select an image to load"), m_picture->text(),
                       QStringLiteral("JPEG images (*.jpg *.jpeg)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // An accepted dialog with no selected file leaves the field as it was.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_picture->setText(dialog.selectedFiles().first());
}

void TfrmAttachDivePhoto::save() {
    AddTrace(QStringLiteral("Save Dive Image -> Save"));
    // A failure leaves the dialog open without a message.
    try {
        // A null plan id means there is no current plan to attach the photo to, so nothing is
        // written and the dialog stays open.
        const QVariant planId = m_dm.ds(Qry::qryEPlan).value(Fld::PlanId);
        if (planId.isNull())
            return;
        AttachDivePhoto(m_dm, planId.toInt(), m_description->text(), m_picture->text());
    } catch (const DataError&) {
        return;
    }
    // Pending events are handled before photoSaved is emitted and the dialog closes.
    m_ui.processEvents();
    emit photoSaved();
    accept();
}
