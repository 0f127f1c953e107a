// The boats, photos and emergency pages of the setup screen.
#include "SaveBoats.h"
#include "SaveImage.h"
#include "Settings.h"
#include "SettingsListPage.h"
#include "data/DataError.h"
#include "store/MainDataModule.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "setup/SettingsRules.h"
#include "widgets/DatasetGrid.h"
#include "widgets/FieldBinders.h"
#include "widgets/FileNameEdit.h"
#include "widgets/PictureBox.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include "widgets/BuddyLabel.h"
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "store/DeclaredNames.h"

namespace {

// Our own pictures: a red cross on white, and a small "remove" mark for clearing a photo.
QImage RedCrossPicture() {
    // A 120 by 120 transparent image, matching the cross box's fixed size. A rounded white square
    // is inset by 2 pixels. The two bars, x 44 to 76 by 88 tall and y 44 to 76 by 88 wide, are
    // both centred on pixel 60, so they meet at the image's middle.
    QImage img(120, 120, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 116, 116), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0x1E, 0x1E));
    p.drawRect(QRectF(44, 16, 32, 88));
    p.drawRect(QRectF(16, 44, 88, 32));
    return img;
}

// A 22 by 22 image, matching the clear box's fixed size. The 20-pixel disc is inset by 1 pixel,
// and both strokes run between 7 and 15, so they cross at 11, the disc's centre.
QImage ClearPictureMark() {
    QImage img(22, 22, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(1, 1, 20, 20));
    p.setPen(QPen(Qt::white, 2.5));
    p.drawLine(QPointF(7, 7), QPointF(15, 15));
    p.drawLine(QPointF(15, 7), QPointF(7, 15));
    return img;
}

} // namespace

// Builds the boat list page on qryBoatList, with a grid of descriptions and edits bound to the
// row's fields. It adds choosers for the safety PDF and the photograph, plus a hidden photo
// preview beside the form. The page is then paired with a TfrmSaveBoats dialog on the same
// dataset. The lambda reads the dialog's description text only when it is called, so it returns
// whatever the dialog holds at that moment.
void TfrmSettings::buildBoatsPage() {
    using Col = DatasetTableModel::Column;
    auto* boats = new SettingsListPage("tabBoats", "Boat /Group Maintenance Screen",
                                       TextsOf(SettingsList::Boats), ds(Qry::qryBoatList), m_ui, "grdBoats",
                                       {Col{Fld::Description, "Boat Description"}}, false, this);
    boats->addEdit("edtBoatDescription", "Boat Description", Fld::Description);
    boats->addEdit("edtCaptain", "Captain", Fld::Captain);
    boats->addEdit("edtBoatReg", "Registration", Fld::Registration);

    // Kept as a member because dtsBoatListDataChange writes the current row's SafetyList into it.
    // A chosen file is passed on unchanged to ChooseSafetyList.
    m_safety = new FileNameEdit("edtSafety", boats);
    m_safety->setToolTip("add a PDF file for the boat safety list");
    m_safety->setDialogTitle("Please select a PDF file to load for the boat");
    m_safety->setDefaultSuffix("pdf");
    m_safety->setNameFilter(tr("PDF documents (*.pdf)"));
    boats->addFormRow("Safety List (PDF)", m_safety);
    connect(m_safety, &FileNameEdit::fileChosen, this, &TfrmSettings::edtSafetyChange);

    m_boatPhoto = new FileNameEdit("edtBoatPhoto", boats);
    m_boatPhoto->setToolTip("add an image for the boat");
    m_boatPhoto->setDialogTitle("Please select an image to load for the boat");
    m_boatPhoto->setDefaultSuffix("jpg");
    m_boatPhoto->setNameFilter(tr("JPEG pictures (*.jpg *.jpeg *.JPG *.JPEG)"));
    m_clearPic = new PictureBox("imgClearPic1", boats);
    m_clearPic->setToolTip("remove the boat photo");
    m_clearPic->setFixedSize(22, 22);
    m_clearPic->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_clearPic->setImage(ClearPictureMark());
    m_clearPic->setCursor(Qt::PointingHandCursor);
    // The chooser takes stretch 1, so the 22 by 22 clear mark stays at the row's right edge with
    // no margin around either widget.
    auto* photoRow = new QWidget(boats);
    auto* photoLayout = new QHBoxLayout(photoRow);
    photoLayout->setContentsMargins(0, 0, 0, 0);
    photoLayout->addWidget(m_boatPhoto, 1);
    photoLayout->addWidget(m_clearPic);
    boats->addFormRow("Boat Photograph", photoRow);
    // Focusing the row container hands focus to the chooser's line edit. The edit is also given
    // the row's caption as its accessible name directly.
    photoRow->setFocusProxy(m_boatPhoto->lineEdit());
    m_boatPhoto->lineEdit()->setAccessibleName(QStringLiteral("Boat Photograph"));
    connect(m_boatPhoto, &FileNameEdit::fileChosen, this, &TfrmSettings::edtBoatPhotoChange);
    connect(m_clearPic, &PictureBox::clicked, this, &TfrmSettings::imgClearPic1Click);

    // Starts hidden. dtsBoatListDataChange shows it only when BoatPicture reports the photo as
    // visible, and imgClearPic1Click hides it again.
    m_imgBoat = new PictureBox("imgBoat", boats);
    m_imgBoat->setToolTip("click to zoom");
    m_imgBoat->setMinimumSize(300, 220);
    m_imgBoat->setVisible(false);
    boats->sideColumn()->addWidget(m_imgBoat, 1);
    connect(m_imgBoat, &PictureBox::clicked, this, &TfrmSettings::imgBoatClick);
    addListPage(boats);

    // The dialog writes into the same dataset as the page's grid. Its description edit supplies
    // the Description field for the flow.
    auto* dBoats = new TfrmSaveBoats(ds(Qry::qryBoatList), this);
    addFlow(SettingsList::Boats, dBoats,
            {{Fld::Description, [dBoats] { return dBoats->edtDescription->text(); }}}, boats->grid());
}

void TfrmSettings::buildPhotosPage() {
    if (!m_dm.hasDataset(Qry::qryAllPhotos)) {
        // The photo library's dataset is declared with the main window's photos; without it the
        // page stays empty rather than offering buttons that cannot work.
        auto* empty = new QWidget(this);
        empty->setObjectName("tabPhotos");
        return;
    }
    using Col = DatasetTableModel::Column;
    // Reached only when qryAllPhotos is declared. The list page, the chooser, the preview and the
    // save flow are all built from that dataset.
    auto* photos = new SettingsListPage("tabPhotos", "Main Screen Photo Selection (JPEG only)",
                                        TextsOf(SettingsList::Photos), ds(Qry::qryAllPhotos), m_ui, "grdPhotos",
                                        {Col{Fld::Path, "Image Path"}}, false, this);
    photos->addEdit("edtImagePath", "JPEG File", Fld::Path); // the field holds the picture's path
    m_selectPic = new FileNameEdit("edtSelectPic", photos);
    m_selectPic->setDialogTitle("Please select an image to load");
    m_selectPic->setDefaultSuffix("jpg");
    m_selectPic->setNameFilter(tr("JPEG pictures (*.jpg *.jpeg *.JPG *.JPEG)"));
    // The empty caption leaves the chooser with no label of its own, so its accessible name is set
    // by hand below.
    photos->addFormRow(QString(), m_selectPic);
    // No caption of its own: named by what it is for.
    m_selectPic->lineEdit()->setAccessibleName(QStringLiteral("select an image to load"));
    connect(m_selectPic, &FileNameEdit::fileChosen, this, &TfrmSettings::edtSelectPicChange);
    // Hidden until dtsAllPhotosDataChange sets its visibility from LibraryPicture for the current
    // path.
    m_imgPhotos = new PictureBox("imgPhotos", photos);
    m_imgPhotos->setMinimumSize(300, 220);
    m_imgPhotos->setVisible(false);
    photos->sideColumn()->addWidget(m_imgPhotos, 1);
    connect(m_imgPhotos, &PictureBox::clicked, this, &TfrmSettings::imgPhotosClick);
    addListPage(photos);

    // Unlike the boats dialog, this one also receives m_ui. The Path field is read from its
    // edtImage when the flow asks for it.
    auto* dImage = new TfrmSaveImage(ds(Qry::qryAllPhotos), m_ui, this);
    addFlow(SettingsList::Photos, dImage, {{Fld::Path, [dImage] { return dImage->edtImage->text(); }}},
            photos->grid());
}

// Built by hand rather than as a list page, because the page edits the single qryEmergencyInfo row
// through binders. Changes are written only when btnSaveClick runs SaveEmergencyInfo.
void TfrmSettings::buildEmergencyPage() {
    auto* page = new QWidget(this);
    page->setObjectName("tabEmergency");
    auto* outer = new QVBoxLayout(page);
    auto* title = new QLabel("Emergency Instructions Information", page);
    title->setObjectName("lblEmergencyTitle");
    title->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 16px;").arg(AppColours::Accent().name()));
    outer->addWidget(title);

    Dataset& info = ds(Qry::qryEmergencyInfo);
    auto* grid = new QGridLayout;
    QLabel* instructions = SettingsListPage::MakeLabel("Instructions", page);
    // Aligned top-right so the caption lines up with the first line of the multi-line memo next to
    // it.
    grid->addWidget(instructions, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_instructions = new QPlainTextEdit(page);
    m_instructions->setObjectName("memInstructions");
    NameByLabel(instructions, m_instructions);
    new MemoBinder(info, Fld::EmergencyInfo, m_instructions);
    grid->addWidget(m_instructions, 0, 1);
    // The fixed 120 by 120 size equals the drawn picture's size, so the cross is shown unscaled at
    // the top of column 2.
    auto* cross = new PictureBox("imgRedCross", page);
    cross->setFixedSize(120, 120);
    cross->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cross->setImage(RedCrossPicture());
    grid->addWidget(cross, 0, 2, Qt::AlignTop);

    // Row 0 holds the caption across both columns. Rows 1 to 3 hold a number label and its edit,
    // and the block sits under the memo in column 1.
    auto* numbers = new QGridLayout;
    numbers->addWidget(SettingsListPage::MakeLabel("Emergency Telephone Numbers", page), 0, 0, 1, 2);
    // The loop counts from 1 to match the object names and captions, so the field index is i - 1.
    // For example, i = 2 gives edtTelNo2, caption "#2" and Fld::EmergencyTel2.
    static constexpr FieldName tels[] = {Fld::EmergencyTel1, Fld::EmergencyTel2, Fld::EmergencyTel3};
    for (int i = 1; i <= 3; ++i) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QStringLiteral("edtTelNo%1").arg(i));
        new LineEditBinder(info, tels[i - 1], e);
        QLabel* number = SettingsListPage::MakeLabel(QStringLiteral("#%1").arg(i), page);
        NameByLabel(number, e);
        // Each number label reads only "#1" to "#3", so each edit also gets a name that includes
        // the group caption.
        e->setAccessibleName(QStringLiteral("Emergency Telephone Numbers #%1").arg(i));
        numbers->addWidget(number, i, 0, Qt::AlignRight);
        numbers->addWidget(e, i, 1);
    }
    grid->addLayout(numbers, 1, 1);

    // Read-only text built from SettingsRules' guidance lines joined with newlines, shown without
    // a frame as white text on the window colour.
    auto* guidance = new QPlainTextEdit(page);
    guidance->setObjectName("memInstr");
    guidance->setAccessibleName(QStringLiteral("Emergency guidance"));
    guidance->setReadOnly(true);
    guidance->setPlainText(SettingsRules::EmergencyGuidanceLines().join(QLatin1Char('\n')));
    guidance->setFrameShape(QFrame::NoFrame);
    guidance->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background: %1; color: white; }").arg(AppColours::Window().name()));
    grid->addWidget(guidance, 2, 1);
    // Column 1 takes all spare width, so the memo, the numbers and the guidance widen while the
    // label and the cross keep their size. The grid's stretch of 1 pushes the Save row to the
    // bottom.
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid, 1);

    auto* save = new QPushButton(tr("Save"), page);
    save->setObjectName("btnSave");
    save->setToolTip("save emergency information");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    // The stretch after the button keeps Save at the left edge.
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TfrmSettings::btnSaveClick);
}

// Refreshes both choosers and the preview from the current boat row, so they always describe that
// row's stored values.
void TfrmSettings::dtsBoatListDataChange() {
    Dataset& boats = ds(Qry::qryBoatList);
    m_safety->setText(boats.asString(Fld::SafetyList));
    // The chooser shows the row's own photograph: a cleared one or another boat's never lingers.
    m_boatPhoto->setText(boats.asString(Fld::BoatPhoto));
    const SettingsRules::PictureView view = SettingsRules::BoatPicture(boats.asString(Fld::BoatPhoto));
    if (view.visible) {
        m_imgBoat->setImage(view.image);
        m_imgBoat->setVisible(true);
    } else {
        // The placeholder is loaded but hidden: a boat without a photograph shows nothing.
        m_imgBoat->setImage(SettingsRules::LibraryPicture(m_dm.paths().noImagePath()).image);
        m_imgBoat->setVisible(false);
    }
}

void TfrmSettings::dtsAllPhotosDataChange() {
    Dataset& photos = ds(Qry::qryAllPhotos);
    // A closed dataset has no row to read, so the chooser and preview keep what they showed
    // before.
    if (!photos.isOpen())
        return;
    AddTrace("Data -> Photos Data Changed");
    m_selectPic->setText(photos.asString(Fld::Path));
    // The same Path value fills the chooser text and decides both the preview image and whether
    // the preview is visible.
    const SettingsRules::PictureView view = SettingsRules::LibraryPicture(photos.asString(Fld::Path));
    m_imgPhotos->setImage(view.image);
    m_imgPhotos->setVisible(view.visible);
}

void TfrmSettings::edtSafetyChange(const QString& path) {
    SettingsRules::ChooseSafetyList(ds(Qry::qryBoatList), path);
}

void TfrmSettings::edtBoatPhotoChange(const QString& path) {
    Dataset& boats = ds(Qry::qryBoatList);
    // After the rule runs, the box is re-read from the stored field. This is done only when the
    // dataset is open and has a row to read.
    SettingsRules::ChooseBoatPhoto(boats, path, m_ui);
    // A refused file leaves the box naming the photograph that is kept.
    if (boats.isOpen() && !boats.isEmpty())
        m_boatPhoto->setText(boats.asString(Fld::BoatPhoto));
}

void TfrmSettings::imgClearPic1Click() {
    // The preview is hidden after the rule runs, whatever the rule did with the stored photo.
    SettingsRules::ClearBoatPhoto(ds(Qry::qryBoatList), m_ui);
    m_imgBoat->setVisible(false);
}

void TfrmSettings::imgBoatClick() {
    // m_zoom is an optional callback. The image passed is whatever the box currently holds.
    if (!m_zoom)
        return; // no zoom window: the click does nothing
    AddTrace("Settings -> Zoom Boat Image");
    m_zoom(m_imgBoat->image());
}

void TfrmSettings::edtSelectPicChange(const QString& path) {
    AddTrace("Settings -> Picture Change");
    // The path goes straight to ChoosePhotoPath. The chooser and preview are updated only by
    // dtsAllPhotosDataChange.
    SettingsRules::ChoosePhotoPath(ds(Qry::qryAllPhotos), path, m_ui);
}

void TfrmSettings::imgPhotosClick() {
    // As with the boat photo, nothing happens without a zoom callback.
    if (!m_zoom)
        return;
    AddTrace("Settings -> Zoom Photo");
    m_zoom(m_imgPhotos->image());
}

void TfrmSettings::btnSaveClick() {
    // This is the only place the emergency page's bound edits are saved. Leaving the page without
    // pressing Save writes nothing here.
    SettingsRules::SaveEmergencyInfo(ds(Qry::qryEmergencyInfo), m_ui);
}
