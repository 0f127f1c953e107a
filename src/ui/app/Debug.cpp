/*
 * Builds a navy tool window whose read-only memo receives every trace line while the window
 * exists, plus a button that throws on purpose to exercise the crash path. The trace sink is
 * installed in the constructor and removed in the destructor.
 */
#include "Debug.h"
#include "app/SharedState.h"
#include "app/ShellTexts.h"
#include "base/Trace.h"
#include "app/UiServices.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <stdexcept>

TfrmDebug::TfrmDebug(UiServices& ui, QWidget* parent) : QWidget(parent, Qt::Window), m_ui(ui) {
    setObjectName(QStringLiteral("frmDebug"));
    setWindowTitle(QStringLiteral("Debug"));
    resize(636, 436);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // Only the window background is navy; the memo keeps its own palette.
    pal.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80)); // navy
    setPalette(pal);

    m_mem = new QPlainTextEdit(this);
    m_mem->setObjectName(QStringLiteral("memDebug"));
    m_mem->setReadOnly(true);
    m_mem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    m_mem->setFont(f);

    m_btn = new QPushButton(ShellTexts::BugCatcherCaption(), this);
    m_btn->setObjectName(QStringLiteral("btnBugCatcher"));
    connect(m_btn, &QPushButton::clicked, this, &TfrmDebug::bugCatcher);

    // Without a window manager there is no close box: the window closes itself (Escape too).
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // WindowShortcut context makes Escape close this window only while it is the active window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_mem, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_btn, 1);
    buttons->addWidget(close);
    lay->addLayout(buttons);

    // From now on every trace line lands in the memo.
    SetTraceSink([mem = m_mem](const QString& line) { mem->appendPlainText(line); });
}

// The sink is cleared here, in the destructor body, which runs before QWidget deletes the memo.
// Later trace lines therefore no longer go to a deleted widget.
TfrmDebug::~TfrmDebug() {
    SetTraceSink({});
}

void TfrmDebug::bugCatcher() {
    // The error message is shown first, so the user sees it before the exception reaches the crash
    // report.
    m_ui.error(ShellTexts::BugCatcherMessage());
    // A deliberate, ordinary failure that no handler catches: it must reach the crash reporter.
    throw std::runtime_error("Invalid pointer operation (bug catcher test)");
}
