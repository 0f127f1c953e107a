/*
 * Runs the dive sites screen without widgets, holding its state in DiveSitesState and announcing
 * each change with stateChanged. Each handler works on the current row of qryDiveSites, and
 * qryAllOperators supplies the filter and dialog lists. The operator filter reloads the site list
 * by OperatorId, with id 1 standing for the Recommended entry. The data module's
 * SkipSitePictureReload and DepthSaveActive flags are shared with other code: while either is set,
 * dtsDiveSitesDataChange leaves the pictures alone, so writes that move or post rows raise one of
 * them and call LoadSitePictures themselves afterwards.
 */
#include "DiveSitesEngine.h"
#include "app/UnitOfWork.h"
#include "data/DataFailure.h"
#include "SiteTexts.h"
#include "app/UiServices.h"
#include "base/Trace.h"
#include "data/DataError.h"
#include "setup/ListEditing.h"
#include "setup/SettingsRules.h"
#include "store/MainDataModule.h"
#include <QFileInfo>
#include "store/DeclaredNames.h"

namespace {

// The operator id the site list is opened with for the Recommended filter entry.
constexpr int kRecommendedOperatorId = 1;

// Any value other than 2 maps to the first picture.
FieldName PictureField(int which) {
    return which == 2 ? Fld::LocationImage2 : Fld::LocationImage1;
}

// Picture reloading is suppressed while a handler writes the row and allowed again however the
// write ends: a failed save must not leave every later site showing the pictures of this one.
class SuppressReload {
public:
    explicit SuppressReload(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SuppressReload() { m_flag = false; }
    SuppressReload(const SuppressReload&) = delete;
    SuppressReload& operator=(const SuppressReload&) = delete;

private:
    bool& m_flag;
};

} // namespace

DiveSitesEngine::DiveSitesEngine(TdtmMain& dm, UiServices& ui, QObject* parent)
    : QObject(parent), m_dm(dm), m_ui(ui) {
    // Reads Rating only while the list is open; a closed list gives an empty text.
    m_ratingText = [this] {
        return sites().isOpen() ? sites().asString(Fld::Rating) : QString();
    };
    // Every change notice of the sites dataset runs the change handler, whatever field it names.
    sites().onDataChange(this, [this](const QString&) { dtsDiveSitesDataChange(); });
}

Dataset& DiveSitesEngine::sites() const {
    return m_dm.ds(Qry::qryDiveSites);
}

// Closing before opening re-runs the query, so the list reflects operators added since.
void DiveSitesEngine::reopenOperators() {
    Dataset& ops = m_dm.ds(Qry::qryAllOperators);
    ops.close();
    ops.open();
}

void DiveSitesEngine::setSkip(bool on) {
    m_dm.SkipSitePictureReload = on;
}

void DiveSitesEngine::Open() {
    m_state.imgSite1Visible = m_state.imgSite2Visible = false;
    setSkip(false);
    Dataset& ops = m_dm.ds(Qry::qryAllOperators);
    try {
        reopenOperators();
        // Recommended is always item 0 of the filter list, which the change handler relies on when
        // it tests filterIndex == 0.
        QStringList items{SiteTexts::Recommended};
        for (ops.first(); !ops.eof(); ops.next())
            items << ops.asString(Fld::CompanyName);
        m_state.cmbFilterSites = items;
        m_state.filterIndex = 0;
        m_state.filterText = items.first();
        SetRecommendedMode(true);
    } catch (const DataError&) {
        // The warning does not stop the opening: the site list, operators and countries are still
        // reopened below.
        m_ui.warning(SiteTexts::NoOperators);
    }
    // The operator list is closed while the site list reopens with the Recommended id, then opened
    // again and left open.
    ops.close();
    Dataset& ds = sites();
    ds.close();
    ds.setParam(Prm::OperatorId, kRecommendedOperatorId);
    ds.open();
    ops.open();
    Dataset& countries = m_dm.ds(Qry::qryCountries);
    countries.close();
    countries.open();
    emit stateChanged();
}

// The last matching company wins; a name that matches none gives 0. Recommended always gives 1,
// whatever the loop found.
int DiveSitesEngine::operatorIdOfFilter(const QString& text) {
    Dataset& ops = m_dm.ds(Qry::qryAllOperators);
    reopenOperators();
    int id = 0;
    for (ops.first(); !ops.eof(); ops.next())
        if (ops.asString(Fld::CompanyName) == text)
            id = ops.asInteger(Fld::OperatorId);
    ops.close();
    return text == SiteTexts::Recommended ? kRecommendedOperatorId : id;
}

void DiveSitesEngine::cmbFilterSitesChange(const QString& text) {
    m_state.filterText = text;
    m_state.filterIndex = int(m_state.cmbFilterSites.indexOf(text));
    SetRecommendedMode(text == SiteTexts::Recommended);
    const int operatorId = operatorIdOfFilter(text);
    {
        // Reloading is suppressed only while the list reopens; the pictures are then loaded once,
        // explicitly, below.
        SuppressReload quiet(m_dm.SkipSitePictureReload);
        Dataset& ds = sites();
        ds.close();
        ds.setParam(Prm::OperatorId, operatorId);
        ds.open();
    }
    reopenOperators();
    LoadSitePictures();
    emit stateChanged();
}

void DiveSitesEngine::SetRecommendedMode(bool readOnly) {
    m_state.recommendedMode = readOnly;
    m_state.imgRecVisible = readOnly;
    // The label goes with the badge: the editable form never says "Recommended".
    m_state.lblRecVisible = readOnly;
    emit stateChanged();
}

bool DiveSitesEngine::btnNewClick() {
    AddTrace(QStringLiteral("Sites -> New Site"));
    try {
        // The row is added before the dialog lists are built; if no row can be added, the dialog
        // state is left untouched.
        sites().append();
    } catch (const DataError&) {
        return false; // no list open to take a row
    }
    Dataset& ops = m_dm.ds(Qry::qryAllOperators);
    reopenOperators();
    m_state.dialogOperators.clear();
    for (ops.first(); !ops.eof(); ops.next())
        m_state.dialogOperators << ops.asString(Fld::CompanyName);
    if (m_state.filterText != SiteTexts::Recommended) {
        m_state.dialogOperatorText = m_state.filterText;
        // indexOf gives -1 when the filter's operator is no longer in the refreshed list.
        m_state.dialogOperatorIndex = int(m_state.dialogOperators.indexOf(m_state.filterText));
    } else {
        // With Recommended as the filter, the first operator is preselected, or -1 with an empty
        // text when there are none.
        m_state.dialogOperatorIndex = m_state.dialogOperators.isEmpty() ? -1 : 0;
        m_state.dialogOperatorText = m_state.dialogOperators.value(0);
    }
    emit stateChanged();
    return true;
}

bool DiveSitesEngine::SaveSiteDialogSave(const QString& siteNameText, const QString& operatorText) {
    AddTrace(QStringLiteral("Save Sites -> Save"));
    // A site is always saved under an operator that exists: a name that finds none keeps the
    // dialog open, saying which, so that the site does not go to a list the user did not choose.
    int operatorId = 0;
    // A lookup that fails or finds no row leaves the id at 0, which the check below turns into the
    // warning.
    try {
        Dataset& q = m_dm.ds(Qry::qryGetOperatorId);
        q.close();
        q.setParam(Prm::CompanyName, operatorText);
        q.open();
        if (!q.isEmpty() && !q.isNull(Fld::OperatorId))
            operatorId = q.asInteger(Fld::OperatorId);
        q.close();
    } catch (const DataError& e) {
        IgnoreCaught(QStringLiteral("Save Sites -> Operator id"), e);
    }
    if (operatorId <= 0) {
        m_ui.warning(SiteTexts::UnknownOperator(operatorText));
        return false;
    }
    bool closed = false;
    try {
        // The name is copied before the list reopens, so the walk can find the saved site again
        // under its new operator filter.
        const QString remembered = siteNameText;
        Dataset& ds = sites();
        ds.edit();
        ds.setValue(Fld::OperatorId, operatorId);
        {
            SuppressReload quiet(m_dm.SkipSitePictureReload);
            ds.post();
            ds.close();
            ds.setParam(Prm::OperatorId, operatorId);
            ds.open();
            ListEditing::WalkToRow(ds, {{Fld::SiteName, remembered}});
        }
        // The filter combo moves to the chosen operator only if that operator has an entry in it.
        const int item = int(m_state.cmbFilterSites.indexOf(operatorText));
        if (item >= 0) {
            m_state.filterIndex = item;
            m_state.filterText = operatorText;
        }
        closed = true;
    } catch (const DataError&) {
        // The dialog stays open with the row unsaved.
    }
    // Runs even when the save failed, so the form is editable either way.
    SetRecommendedMode(false);
    // The walk moved while reloading was suppressed; without this the new site would show the
    // pictures of the site shown before.
    if (closed) {
        LoadSitePictures();
        emit stateChanged();
    }
    return closed;
}

void DiveSitesEngine::btnSaveClick() {
    AddTrace(QStringLiteral("Sites -> Save"));
    // Edit followed by post commits whatever the form changed; the success message is given inside
    // the unit, so it only shows if the post went through.
    SuppressReload quiet(m_dm.SkipSitePictureReload);
    UnitOfWork unit(m_dm.dbDatabase(), m_ui);
    unit.run(
        [&] {
            Dataset& ds = sites();
            ds.edit();
            ds.post();
            unit.information(SiteTexts::Saved);
        },
        SiteTexts::SaveFailed);
}

void DiveSitesEngine::PictureChosen(int which, const QString& path) {
    AddTrace(QStringLiteral("Sites -> Picture %1 Change").arg(which));
    // A refused file leaves the site's stored picture as it is.
    if (!SettingsRules::IsJpegPicturePath(path)) {
        m_ui.warning(SiteTexts::InvalidPicture);
        emit stateChanged();
        return;
    }
    IgnoreDataFailure(QStringLiteral("Sites -> Store picture path"), [&] {
        Dataset& ds = sites();
        ds.edit();
        // Clearing the skip flag before the post lets the change handler reload, so the new
        // picture shows at once.
        setSkip(false);
        ds.setValue(PictureField(which), path);
        ds.post();
    });
    emit stateChanged();
}

void DiveSitesEngine::ClearPicture(int which) {
    AddTrace(QStringLiteral("Sites -> Clear Picture %1").arg(which));
    try {
        Dataset& ds = sites();
        // Shorter paths cannot name a picture file; they are left alone.
        if (ds.asString(PictureField(which)).length() <= 7)
            return;
        setSkip(false);
        ds.edit();
        ds.setValue(PictureField(which), QString());
        // The message is shown before the post; a failing post skips the line below, so the
        // picture stays visible.
        m_ui.information(SiteTexts::PictureCleared(which));
        ds.post();
        (which == 2 ? m_state.imgSite2Visible : m_state.imgSite1Visible) = false;
    } catch (const DataError&) {
    }
    emit stateChanged();
}

void DiveSitesEngine::LinkChosen(const QString& path, bool folder) {
    AddTrace(folder ? QStringLiteral("Sites -> Directory Link Change")
                    : QStringLiteral("Sites -> Link Changed"));
    // No catch here: a DataError from edit or post reaches the caller, and the guard still clears
    // the flag.
    SuppressReload quiet(m_dm.SkipSitePictureReload);
    Dataset& ds = sites();
    ds.edit();
    ds.setValue(Fld::LinkFile, path);
    ds.post();
}

void DiveSitesEngine::btnLinkFileClick() {
    AddTrace(QStringLiteral("Sites -> Open Linked File"));
    QString link;
    try {
        SuppressReload quiet(m_dm.SkipSitePictureReload);
        Dataset& ds = sites();
        // Edit and post flush pending edits, so the link read back is the one the store holds.
        ds.edit();
        ds.post();
        link = ds.asString(Fld::LinkFile);
    } catch (const DataError&) {
        m_ui.warning(SiteTexts::LinkFailed);
        return;
    }
    // Only an existing file or folder is handed to the desktop: a stored text is never turned
    // into a web address or a command.
    if (!link.isEmpty() && QFileInfo::exists(link))
        m_ui.openWithDesktop(link);
}

void DiveSitesEngine::GoogleLinkChosen(const QString& path) {
    AddTrace(QStringLiteral("Sites -> Change Google Link"));
    // The extension test ignores case, so ".kmz" passes; an empty path is dropped without a
    // warning.
    if (path.right(4).toUpper() == QLatin1String(".KMZ")) {
        IgnoreDataFailure(QStringLiteral("Sites -> Store map link"), [&] {
            Dataset& ds = sites();
            ds.edit();
            setSkip(false);
            ds.setValue(Fld::GoogleEarthLinkFile, path);
            ds.post();
        });
    } else if (!path.isEmpty()) {
        // A refused file leaves the stored map link as it is.
        m_ui.warning(SiteTexts::InvalidMapLink);
    }
}

void DiveSitesEngine::btnGoogleClick() {
    AddTrace(QStringLiteral("Sites -> Open Google Earth Link"));
    try {
        // A failure reading the field is swallowed with no message.
        const QString file = sites().asString(Fld::GoogleEarthLinkFile);
        if (!file.isEmpty() && QFileInfo::exists(file))
            m_ui.openWithDesktop(file);
        else
            m_ui.information(SiteTexts::FileMissing);
    } catch (const DataError&) {
    }
}

int DiveSitesEngine::PrintSiteId() const {
    AddTrace(QStringLiteral("Sites -> Print"));
    return sites().asInteger(Fld::DiveSiteId);
}

void DiveSitesEngine::ConvertDepthsClicked() const {
    AddTrace(QStringLiteral("Sites -> Convert Depths"));
}

QImage DiveSitesEngine::ZoomPicture(int which) const {
    AddTrace(QStringLiteral("Sites -> Zoom Site Image %1").arg(which));
    return which == 2 ? m_state.imgSite2 : m_state.imgSite1;
}

void DiveSitesEngine::FieldClicked() {
    LoadSitePictures();
    emit stateChanged();
}

void DiveSitesEngine::ShowRatingStars() {
    AddTrace(QStringLiteral("Sites -> Set Stars"));
    if (const std::optional<int> n = SettingsRules::StarsForRating(m_ratingText()))
        m_state.stars = *n;
}

void DiveSitesEngine::LoadSitePictures() {
    // The fallback is read once; each slot starts from it and keeps it unless its own picture
    // loads.
    const QString fallbackPath = m_dm.paths().noImagePath();
    const QImage fallback(fallbackPath);
    const Dataset& ds = sites();
    for (int which = 1; which <= 2; ++which) {
        QImage& img = which == 1 ? m_state.imgSite1 : m_state.imgSite2;
        QString& source = which == 1 ? m_state.imgSite1Source : m_state.imgSite2Source;
        img = fallback;
        source = fallbackPath;
        const QString path = ds.isOpen() ? ds.asString(PictureField(which)) : QString();
        // Paths of fewer than 2 characters are skipped, and a file that does not decode as an
        // image also keeps the fallback.
        if (path.length() >= 2) {
            const QImage picture(path);
            if (!picture.isNull()) {
                img = picture;
                source = path;
            }
        }
        // Lets pending events run between the two loads, which may each take a while.
        m_ui.processEvents();
    }
    // The counter lets observers tell that a load happened even when the images are unchanged.
    ++m_state.pictureLoads;
}

void DiveSitesEngine::dtsDiveSitesDataChange() {
    AddTrace(QStringLiteral("Data -> Dive Site Data Changed"));
    // Either flag suppresses the reload, but the stars and visibility below are still updated.
    if (!m_dm.SkipSitePictureReload && !m_dm.DepthSaveActive)
        LoadSitePictures();
    ShowRatingStars();
    m_state.imgSite1Visible = m_state.imgSite2Visible = true;
    // Item 0 is Recommended, so the badge and label follow whether that filter is chosen.
    m_state.imgRecVisible = m_state.lblRecVisible = m_state.filterIndex == 0;
    emit stateChanged();
}
