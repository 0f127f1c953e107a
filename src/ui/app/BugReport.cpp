/*
 * Shows a crash report: the error kind, message and location, the full report text, and buttons to
 * save, copy or mail the report, or to continue, restart or close. The three way-out buttons store
 * a CrashGuard choice and accept the dialog. Ask runs the dialog modally and returns whatever
 * choice is stored. If the dialog is dismissed any other way, that choice stays at its initial
 * Continue. Save, copy and mail work only on the stored report text and leave the dialog open.
 */
#include "BugReport.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>

TfrmBugReport::TfrmBugReport(const CrashInfo& info, const QString& report, QWidget* parent)
    : QDialog(parent), m_info(info), m_report(report) {
    setObjectName(QStringLiteral("frmBugReport"));
    setWindowTitle(QStringLiteral("ZelmarSoftware - an error occurred"));
    resize(640, 480);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(40, 40));
    auto* lblWhat = new QLabel(this);
    lblWhat->setObjectName(QStringLiteral("lblWhat"));
    lblWhat->setWordWrap(true);
    // The crash fields are HTML-escaped because the label renders rich text; a message containing
    // '<' would otherwise be read as markup.
    lblWhat->setText(
        QStringLiteral("<b>%1</b><br>%2<br><br>Where: %3<br>The report has been added to bugreports.txt "
                       "in the application folder.")
            .arg(info.kind.toHtmlEscaped(), info.what.toHtmlEscaped(), info.where.toHtmlEscaped()));

    auto* mem = new QPlainTextEdit(this);
    mem->setObjectName(QStringLiteral("memReport"));
    mem->setReadOnly(true);
    mem->setPlainText(report);
    mem->setFont(QFont(QStringLiteral("Monospace")));

    // AutoDefault is switched off on each button, so Enter does not press whichever button has
    // focus. Only Continue is made the default, below.
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* save = button("btnSaveReport", QStringLiteral("Save report..."));
    QPushButton* copy = button("btnCopyReport", QStringLiteral("Copy report"));
    QPushButton* mail = button("btnMailReport", QStringLiteral("Send by mail"));
    QPushButton* cont = button("btnContinue", QStringLiteral("Continue"));
    QPushButton* restart = button("btnRestart", QStringLiteral("Restart"));
    QPushButton* close = button("btnCloseApp", QStringLiteral("Close application"));
    cont->setDefault(true);

    connect(save, &QPushButton::clicked, this, [this] {
        const QString f =
            QFileDialog::getSaveFileName(this, QStringLiteral("Save bug report"),
                                         QStringLiteral("bugreport.txt"), QStringLiteral("Text (*.txt)"));
        // An empty name means the file dialog was cancelled, so nothing is written.
        if (!f.isEmpty())
            saveTo(f);
    });
    connect(copy, &QPushButton::clicked, this, &TfrmBugReport::copyToClipboard);
    connect(mail, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(mailLink()); });
    connect(cont, &QPushButton::clicked, this, [this] { choose(CrashGuard::Choice::Continue); });
    connect(restart, &QPushButton::clicked, this, [this] { choose(CrashGuard::Choice::Restart); });
    connect(close, &QPushButton::clicked, this, [this] { choose(CrashGuard::Choice::Close); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(lblWhat, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(save);
    row1->addWidget(copy);
    row1->addWidget(mail);
    row1->addStretch();
    auto* row2 = new QHBoxLayout;
    row2->addStretch();
    row2->addWidget(cont);
    row2->addWidget(restart);
    row2->addWidget(close);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(mem, 1);
    lay->addLayout(row1);
    lay->addLayout(row2);
}

// Exec blocks until a choice button calls choose or the dialog is closed some other way.
CrashGuard::Choice TfrmBugReport::ask() {
    exec();
    return m_choice;
}

// The choice is stored before accept, because accept ends the exec that ask is waiting on.
void TfrmBugReport::choose(CrashGuard::Choice c) {
    m_choice = c;
    accept();
}

QUrl TfrmBugReport::mailLink() const {
    // Mail programs cut long links; the whole report stays in bugreports.txt.
    constexpr int kMaxBody = 1800;
    QString body = m_report;
    // Example: a 5000-character report is cut to its first 1800 characters plus the note. A report
    // of 1800 characters or fewer goes in unchanged.
    if (body.size() > kMaxBody)
        body = body.left(kMaxBody) + QStringLiteral("\n[...] (the full report is in bugreports.txt)");
    QUrl url(QStringLiteral("mailto:") + ShellTexts::SupportMailAddress());
    QUrlQuery q;
    // Subject and body are percent-encoded before they are added, so characters such as & or = in
    // the text cannot be read as query separators.
    q.addQueryItem(QStringLiteral("subject"),
                   QString(QUrl::toPercentEncoding(CrashReporter::MailSubject(m_info))));
    q.addQueryItem(QStringLiteral("body"), QString(QUrl::toPercentEncoding(body)));
    url.setQuery(q);
    return url;
}

void TfrmBugReport::saveTo(const QString& file) const {
    QFile f(file);
    // If the file cannot be opened for writing, nothing is written and nothing is reported.
    if (f.open(QIODevice::WriteOnly | QIODevice::Text))
        QTextStream(&f) << m_report;
}

void TfrmBugReport::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(m_report);
}
