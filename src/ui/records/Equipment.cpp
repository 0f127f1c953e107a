/*
 * The equipment list screen lays out one form whose controls are each tied by a binder to a field
 * of the engine's equipment dataset, and hands all the rules to EquipmentEngine. The constructor
 * builds the controls and wiring, then each stateChanged from the engine calls render, which
 * copies EquipmentState onto the widgets. Controls whose enabled state follows the engine are
 * gathered in m_editing. The print and convert callbacks and the save dialog arrive later through
 * setters, so the matching buttons stay disabled or do nothing until each is set.
 */
#include "Equipment.h"
#include "SaveEquipment.h"
#include "app/SharedState.h"
#include "base/Trace.h"
#include "records/EquipmentEngine.h"
#include "records/EquipmentTexts.h"
#include "setup/ListEditing.h"
#include "setup/SettingsRules.h"
#include "store/DeclaredNames.h"
#include "store/MainDataModule.h"
#include "widgets/DiverChooser.h"
#include "widgets/FieldBinders.h"
#include "widgets/FieldLabel.h"
#include "widgets/RecordNavigator.h"
#include "widgets/ScreenPalette.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// One piece of kit: its caption, its controls and their fields. A null control name: no such control.
struct KitRow {
    const char* caption;
    const char* hire;
    FieldName hireField;
    const char* make;
    FieldName makeField;
    DatasetName makeList;
    const char* cost;
    FieldName costField;
    const char* size; // a look-up of qrySizes, or the cylinder's free text
    // Engaged exactly for the rows whose size name is non-null, which is what makes the unchecked
    // dereference in build safe under its if (k.size) test.
    std::optional<FieldName> sizeField;
    const char* number;
    FieldName numberField;
};
// The order of this table fixes the grid rows: Mask is row 1, so Cylinder lands on row 6, Wetsuit
// on 7 and Drysuit on 8, and build places the EANx, worn and type controls on those hard-coded
// rows, so reordering entries misplaces them.
const KitRow kKit[] = {
    {"Mask", "chkMaskHire", Fld::MaskHire, "cmbMaskMake", Fld::MaskMake, Qry::qryMasks, "edtMaskCost",
     Fld::MaskCost, "cmbMaskSize", Fld::MaskSize, "edtHireMask", Fld::HireMask},
    {"Regulator", "chkRegHire", Fld::RegHire, "cmbRegMake", Fld::RegMake, Qry::qryReg, "edtRegCost", Fld::RegCost,
     nullptr, std::nullopt, "edtHireReg", Fld::HireReg},
    {"Fins", "chkFinHire", Fld::FinsHire, "cmbFinMake", Fld::FinsMake, Qry::qryFins, "edtFinCost", Fld::FinsCost,
     "cmbFinSize", Fld::FinSize, "edtHireFins", Fld::HireFins},
    {"Snorkel", "chkSnorkelHire", Fld::SnorkelHire, "cmbSnorkelMake", Fld::SnorkelMake, Qry::qrySnorkel,
     "edtSnorkelCost", Fld::SnorkelCost, nullptr, std::nullopt, "edtHireSnorkel", Fld::HireSnorkel},
    {"BCD", "chkBCDHire", Fld::BCDHire, "cmbBCDMake", Fld::BCDMake, Qry::qryBCD, "edtBCDCost", Fld::BCDCost,
     "cmbBCDSize", Fld::BCDSize, "edtHireBCD", Fld::HireBCD},
    {"Cylinder", "chkCylHire", Fld::CylinderHire, "cmbCylinderMake", Fld::CylinderMake, Qry::qryCylinder,
     "edtCylCost", Fld::CylinderCost, "edtCylSize", Fld::CylinderSize, "edtHireCylinder", Fld::HireCylinder},
    {"Wetsuit", "chkWetSuitHire", Fld::WetsuitHire, "cmbWetsuitMake", Fld::WetsuitMake, Qry::qryWetsuit,
     "edtWetsuitCost", Fld::WetsuitCost, "cmbWetsuitSize", Fld::WetsuitSize, "edtHireWetsuit", Fld::HireWetsuit},
    {"Drysuit", "chkDrySuitHire", Fld::DrySuitHire, "cmbDrysuitMake", Fld::DrySuitMake, Qry::qryDrysuit,
     "edtDrysuitCost", Fld::DrySuitCost, "cmbDrySuitSize", Fld::DrySuitSize, "edtHireDrysuit", Fld::HireDrysuit},
    {"Computer", "chkComputerHire", Fld::DiveComputerHire, "cmbComputerMake", Fld::DiveComputerMake,
     Qry::qryComputer, "edtCompCost", Fld::DiveComputerCost, nullptr, std::nullopt, "edtHireComp",
     Fld::HireComputer},
};
// These values are both the grid column indices 0 to 7 and the indices into the header captions in
// build.
enum Column { ColItem, ColHire, ColMake, ColCost, ColSize, ColNumber, ColWorn, ColType };

// Turns the ASCII literals in kKit and the header table into QStrings.
QString S(const char* text) {
    return QString::fromLatin1(text);
}

// Money as the store keeps it: whole units and up to four decimals.
QValidator* MoneyValidator(QObject* parent) {
    // Whole units up to nine digits, an optional point and up to four decimals: "123.45" and "12."
    // pass, "1.23456" is refused at the fifth decimal, and an empty field is accepted.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,4})?")),
                                           parent);
}

} // namespace

// The engine is created before build runs, because build binds every control to
// m_engine->equipment().
TfrmEquipment::TfrmEquipment(TdtmMain& dm, SharedState& shared, UiServices& ui, QWidget* parent)
    : QWidget(parent), m_engine(std::make_unique<EquipmentEngine>(dm, shared, ui)), m_ui(ui) {
    AddTrace(EquipmentTexts::Area + QStringLiteral(" -> Form Creation"));
    setObjectName(QStringLiteral("TfrmEquipment"));
    PaintInWindowColour(this, true);
    build(dm, ui);
    // Connected before the first render so that every later engine change reaches the widgets,
    // while the explicit render syncs the initial state.
    connect(m_engine.get(), &EquipmentEngine::stateChanged, this, &TfrmEquipment::render);
    render();
}

TfrmEquipment::~TfrmEquipment() = default;

void TfrmEquipment::build(TdtmMain& dm, UiServices& ui) {
    Dataset& e = m_engine->equipment();
    // Only Text columns get a length cap, which defaults to 50 characters; numeric columns rely on
    // the validators attached by the caller. Every control made here joins m_editing so render can
    // enable or disable it.
    auto edit = [&](const QString& name, FieldName field, int maxLength = 50) {
        auto* w = new QLineEdit(this);
        w->setObjectName(name);
        if (e.fieldDef(field).type == ColumnType::Text)
            w->setMaxLength(maxLength);
        new LineEditBinder(e, field, w);
        m_editing << w;
        return w;
    };
    auto check = [&](const QString& name, FieldName field, const QString& text = {}) {
        auto* w = new QCheckBox(text, this);
        w->setObjectName(name);
        new CheckBoxBinder(e, field, w);
        m_editing << w;
        return w;
    };
    // The combo lists the shown column of the given list dataset and writes the matching key
    // column value into the bound field.
    auto lookup = [&](const QString& name, FieldName field, DatasetName list, FieldName key, FieldName shown) {
        auto* w = new QComboBox(this);
        w->setObjectName(name);
        new LookupComboBinder(e, field, w, dm.ds(list), key, shown);
        m_editing << w;
        return w;
    };

    auto* outer = new QVBoxLayout(this);

    // The diver and the list's name.
    auto* top = new QGridLayout;
    cmbDiver = new QComboBox(this);
    cmbDiver->setObjectName(QStringLiteral("cmbDiver"));
    cmbDiver->setMinimumWidth(260);
    // The chooser drives cmbDiver; its typed, chosen and confirmed signals are forwarded to the
    // engine further down.
    m_chooser = new DiverChooser(cmbDiver);
    top->addWidget(FieldLabel(QStringLiteral("Diver"), cmbDiver, this), 0, 0);
    top->addWidget(cmbDiver, 0, 1);
    chkHideDivers = new QCheckBox(QStringLiteral("show active divers only"), this);
    chkHideDivers->setObjectName(QStringLiteral("chkHideDivers"));
    chkHideDivers->setToolTip(QStringLiteral("click to switch between active and inactive divers"));
    // Only an initial value: render overwrites it with the engine's chkHideDivers on every pass.
    chkHideDivers->setChecked(true);
    top->addWidget(chkHideDivers, 0, 2, 1, 2);
    edtEquipName = edit(QStringLiteral("edtEquipName"), Fld::EquipmentName);
    top->addWidget(FieldLabel(QStringLiteral("Equipment Name"), edtEquipName, this), 1, 0);
    top->addWidget(edtEquipName, 1, 1);
    QLineEdit* edtCurrency = edit(QStringLiteral("edtCurrency"), Fld::Currency);
    top->addWidget(FieldLabel(QStringLiteral("Currency"), edtCurrency, this), 1, 2);
    top->addWidget(edtCurrency, 1, 3);
    top->setColumnStretch(1, 2);
    top->setColumnStretch(3, 1);
    outer->addLayout(top);

    // The nine pieces of kit.
    auto* kit = new QGridLayout;
    kit->setHorizontalSpacing(6);
    kit->setVerticalSpacing(3);
    const char* heads[] = {"", "Hire", "Make", "Cost", "Size", "#", "Y/N", "Type"};
    // Starts at ColHire, so the item column has no header; the two check-box columns get centred
    // headers to line up with their centred boxes.
    for (int c = ColHire; c <= ColType; ++c) {
        auto* h = new QLabel(S(heads[c]), this);
        h->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        kit->addWidget(h, 0, c, c == ColHire || c == ColWorn ? Qt::AlignHCenter : Qt::Alignment());
    }
    int r = 1;
    // Each kit row gets a caption, hire check, make look-up keyed on MakeId and showing MakeDesc,
    // validated cost, optional size and number; rows without a size leave the size cell empty.
    for (const KitRow& k : kKit) {
        const QString item = S(k.caption);
        auto* caption = new QLabel(item, this);
        caption->setObjectName(QStringLiteral("lbl") + item);
        caption->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(AppColours::Accent().name()));
        kit->addWidget(caption, r, ColItem);
        QCheckBox* hire = check(S(k.hire), k.hireField);
        NameField(hire, item + QStringLiteral(" Hire"));
        kit->addWidget(hire, r, ColHire, Qt::AlignHCenter);
        QComboBox* make = lookup(S(k.make), k.makeField, k.makeList, Fld::MakeId, Fld::MakeDesc);
        NameField(make, item + QStringLiteral(" Make"));
        kit->addWidget(make, r, ColMake);
        QLineEdit* cost = edit(S(k.cost), k.costField);
        cost->setValidator(MoneyValidator(cost));
        NameField(cost, item + QStringLiteral(" Cost"));
        kit->addWidget(cost, r, ColCost);
        if (k.size) {
            QWidget* size = nullptr;
            // A size name starting with "edt" becomes a free-text edit capped at 5 characters,
            // which in kKit is only the cylinder; every other size is a look-up into qrySizes.
            if (S(k.size).startsWith(QStringLiteral("edt")))
                size = edit(S(k.size), *k.sizeField, 5);
            else
                size = lookup(S(k.size), *k.sizeField, Qry::qrySizes, Fld::SizeId, Fld::Size);
            NameField(size, item + QStringLiteral(" Size"));
            kit->addWidget(size, r, ColSize);
        }
        QLineEdit* number = edit(S(k.number), k.numberField);
        NameField(number, item + QStringLiteral(" #"));
        kit->addWidget(number, r, ColNumber);
        caption->setBuddy(hire);
        ++r;
    }
    // What belongs to one item only: enriched air for the cylinder, the suits and their types.
    QCheckBox* eanx = check(QStringLiteral("chkCylEANx"), Fld::EANx, QStringLiteral("EANx"));
    // Row 6 is the Cylinder row, so enriched air sits beside the cylinder.
    kit->addWidget(eanx, 6, ColType);
    QCheckBox* wetsuit = check(QStringLiteral("chkWetsuit"), Fld::Wetsuit);
    NameField(wetsuit, QStringLiteral("Wetsuit"));
    // Row 7 is Wetsuit; row 8 below is Drysuit.
    kit->addWidget(wetsuit, 7, ColWorn, Qt::AlignHCenter);
    QComboBox* wetType = lookup(QStringLiteral("cmbWetsuitType"), Fld::WetsuitType, Qry::qryWetSuitTypes,
                                Fld::WetSuitTypeId, Fld::WetSuitType);
    NameField(wetType, QStringLiteral("Wetsuit Type"));
    kit->addWidget(wetType, 7, ColType);
    QCheckBox* drysuit = check(QStringLiteral("chkDrysuit"), Fld::DrySuit);
    NameField(drysuit, QStringLiteral("Drysuit"));
    kit->addWidget(drysuit, 8, ColWorn, Qt::AlignHCenter);
    QComboBox* dryType = lookup(QStringLiteral("cmbDrySuitType"), Fld::DrySuitType, Qry::qryDrySuitTypes,
                                Fld::DrySuitTypeId, Fld::DrySuitType);
    NameField(dryType, QStringLiteral("Drysuit Type"));
    kit->addWidget(dryType, 8, ColType);
    kit->setColumnStretch(ColMake, 3);
    kit->setColumnStretch(ColCost, 1);
    kit->setColumnStretch(ColSize, 1);
    kit->setColumnStretch(ColNumber, 1);
    kit->setColumnStretch(ColType, 3);
    outer->addLayout(kit);

    // Weights and costs on the left, notes on the right.
    auto* lower = new QHBoxLayout;
    auto* weights = new QGridLayout;
    edtBodyWeight = edit(QStringLiteral("edtBodyWeight"), Fld::BodyWeight);
    // Body weight accepts whole numbers from 0 to 9999 only.
    edtBodyWeight->setValidator(new QIntValidator(0, 9999, edtBodyWeight));
    weights->addWidget(FieldLabel(QStringLiteral("Body Weight Lbs"), edtBodyWeight, this), 0, 0);
    weights->addWidget(edtBodyWeight, 0, 1);
    QLineEdit* edtDiveWeight = edit(QStringLiteral("edtDiveWeight"), Fld::WeightUsed);
    // Kept as a member because render replaces its caption with the engine's lblDiveWeight text.
    lblDiveWeight = FieldLabel(QStringLiteral("Dive Weight Lbs"), edtDiveWeight, this);
    lblDiveWeight->setObjectName(QStringLiteral("lblDiveWeight"));
    weights->addWidget(lblDiveWeight, 1, 0);
    weights->addWidget(edtDiveWeight, 1, 1);
    cmbWeightTypes = new QComboBox(this);
    cmbWeightTypes->setObjectName(QStringLiteral("cmbWeightTypes"));
    cmbWeightTypes->addItems({QStringLiteral("Lbs"), QStringLiteral("Kg")});
    NameField(cmbWeightTypes, QStringLiteral("Weight unit"));
    // Bound by text, so the field holds the item caption itself, "Lbs" or "Kg".
    new ComboTextBinder(e, Fld::WeightType, cmbWeightTypes);
    weights->addWidget(cmbWeightTypes, 1, 2);
    QCheckBox* chkHeavy = check(QStringLiteral("chkHeavy"), Fld::HeavyUnderGarments);
    weights->addWidget(FieldLabel(QStringLiteral("Heavy Garments"), chkHeavy, this), 2, 0);
    weights->addWidget(chkHeavy, 2, 1);
    QCheckBox* chkFresh = check(QStringLiteral("chkFresh"), Fld::SaltWater);
    weights->addWidget(FieldLabel(QStringLiteral("Fresh Water"), chkFresh, this), 3, 0);
    weights->addWidget(chkFresh, 3, 1);
    QLineEdit* edtCosts = edit(QStringLiteral("edtCosts"), Fld::AdditionalCosts);
    edtCosts->setValidator(MoneyValidator(edtCosts));
    weights->addWidget(FieldLabel(QStringLiteral("Additional Costs"), edtCosts, this), 4, 0);
    weights->addWidget(edtCosts, 4, 1);
    auto* lblRecWeight = new QLabel(QStringLiteral("Recommended Weight"), this);
    lblRecWeight->setObjectName(QStringLiteral("lblRecWeight"));
    lblRecWeight->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold;").arg(AppColours::Accent().name()));
    // Text and tooltip are both filled by render from the engine's suggested weight and its
    // reason.
    lblSuggestWeight = new QLabel(this);
    lblSuggestWeight->setObjectName(QStringLiteral("lblSuggestWeight"));
    lblSuggestWeight->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 18px;").arg(AppColours::Accent().name()));
    lblSuggestWeight->setAccessibleName(QStringLiteral("Recommended Weight"));
    weights->addWidget(lblRecWeight, 5, 0);
    weights->addWidget(lblSuggestWeight, 5, 1, 1, 2);
    weights->setColumnStretch(1, 1);
    weights->setRowStretch(6, 1);
    lower->addLayout(weights, 2);

    memNotes = new QPlainTextEdit(this);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    new MemoBinder(e, Fld::Notes, memNotes);
    m_editing << memNotes;
    auto* notes = new QVBoxLayout;
    notes->addWidget(FieldLabel(QStringLiteral("Notes"), memNotes, this));
    notes->addWidget(memNotes, 1);
    lower->addLayout(notes, 3);
    outer->addLayout(lower, 1);

    // The buttons.
    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text, const QString& hint) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        buttons->addWidget(b);
        return b;
    };
    btnNew =
        button(QStringLiteral("btnNew"), QStringLiteral("New"), QStringLiteral("add a new equipment list"));
    btnSave = button(QStringLiteral("btnSave"), QStringLiteral("Save"),
                     QStringLiteral("save equipment information"));
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("Print"),
                      QStringLiteral("print equipment information"));
    btnConvert = button(QStringLiteral("btnConvert"), QStringLiteral("Convert"),
                        QStringLiteral("calculate weight conversions"));
    btnConvert->setEnabled(false); // until the conversion dialog is known
    // btnConvert is deliberately left out here; setConvert adds it, so render cannot enable it
    // before a convert callback exists.
    m_editing << btnNew << btnSave << btnPrint;
    buttons->addStretch();
    // The navigator's buttons take these names in order, so index 4 is btnDelete.
    m_navigator = new RecordNavigator(e, ui,
                                      {QStringLiteral("btnFirst"), QStringLiteral("btnPrevious"),
                                       QStringLiteral("btnNext"), QStringLiteral("btnLast"),
                                       QStringLiteral("btnDelete")},
                                      {}, this);
    // Gives the delete button a spoken name for assistive tools.
    m_navigator->button(4)->setAccessibleName(QStringLiteral("Delete"));
    buttons->addWidget(m_navigator);
    outer->addLayout(buttons);

    // Events.
    connect(m_chooser, &DiverChooser::typed, m_engine.get(), &EquipmentEngine::SearchDivers);
    connect(m_chooser, &DiverChooser::chosen, m_engine.get(), &EquipmentEngine::ChooseDiver);
    connect(m_chooser, &DiverChooser::confirmed, m_engine.get(), &EquipmentEngine::ChooseDiverByName);
    // Toggled, not clicked: a screen reader's or voice control's toggle changes the list too.
    connect(chkHideDivers, &QCheckBox::toggled, this, [this](bool activeOnly) {
        // render's setChecked also emits toggled; comparing with the engine's state drops that
        // echo so only a real change reaches HideDiversClicked.
        if (activeOnly != m_engine->state().chkHideDivers)
            m_engine->HideDiversClicked(activeOnly);
    });
    // Picking a unit moves focus straight on to the notes.
    connect(cmbWeightTypes, &QComboBox::textActivated, this, [this] { memNotes->setFocus(); });
    connect(btnNew, &QPushButton::clicked, m_engine.get(), &EquipmentEngine::NewEquipment);
    connect(btnSave, &QPushButton::clicked, m_engine.get(), &EquipmentEngine::Save);
    // Ignored without a print callback; render also keeps the button disabled in that case.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (m_print)
            m_engine->Print(m_print);
    });
    // The raw body-weight text is handed to the convert callback unparsed; nothing happens until
    // setConvert has supplied one.
    connect(btnConvert, &QPushButton::clicked, this, [this] {
        if (m_convert)
            m_convert(edtBodyWeight->text());
    });
}

// The contains check keeps repeated calls from adding the button to m_editing twice; the render
// then enables it according to controlsEnabled.
void TfrmEquipment::setConvert(std::function<void(const QString&)> convert) {
    m_convert = std::move(convert);
    if (!m_editing.contains(btnConvert))
        m_editing << btnConvert;
    render();
}

// Rendering at once lets a save prompt already requested by the engine open as soon as the dialog
// is known.
void TfrmEquipment::setSaveDialog(TfrmSaveEquipment* dialog) {
    m_dialog = dialog;
    render();
}

// Forwards straight to the engine; any resulting change comes back through stateChanged.
void TfrmEquipment::OpenLists() {
    m_engine->OpenLists();
}

void TfrmEquipment::SelectCurrentDiver() {
    m_engine->SelectCurrentDiver();
}

// Focus is only moved when the name field is enabled, i.e. when the engine allows editing.
void TfrmEquipment::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (edtEquipName->isEnabled())
        edtEquipName->setFocus();
}

void TfrmEquipment::render() {
    const EquipmentState& s = m_engine->state();
    m_chooser->setItems(s.cmbDiver);
    m_chooser->setText(s.diverText);
    m_chooser->setMatches(s.diverMatches);
    chkHideDivers->setChecked(s.chkHideDivers);
    // std::as_const keeps the loop from detaching the shared QList.
    for (QWidget* w : std::as_const(m_editing))
        w->setEnabled(s.controlsEnabled);
    // Overrides the loop's setting for btnPrint: it needs both editing allowed and a print
    // callback.
    btnPrint->setEnabled(s.controlsEnabled && bool(m_print));
    lblSuggestWeight->setText(s.lblSuggestWeight);
    lblSuggestWeight->setToolTip(s.lblSuggestWeightReason);
    lblDiveWeight->setText(s.lblDiveWeight);
    // Opens only while the dialog is hidden, so repeated renders during the prompt do not clear
    // the name being typed; the field is emptied before each fresh opening.
    if (s.saveDialogShown && m_dialog && !m_dialog->isVisible()) {
        m_dialog->edtEquipment->clear();
        m_dialog->open();
    }
}

// Whether another screen may replace this one is decided by ListEditing::MayLeaveRow on the
// current equipment row, asking the configured unsaved-changes question and saving through the
// engine when the answer calls for it.
bool TfrmEquipment::mayLeave() {
    return ListEditing::MayLeaveRow(m_engine->equipment(), m_ui, SettingsRules::UnsavedChangesQuestion(),
                                    [this] { m_engine->Save(); });
}
