/*
 * A single non-modal window that runs the column 7 and 8 calculation for a waste object and shows
 * its outcome. GetInstance makes the window once and keeps it in a QPointer, so deleting it, by
 * its owner or by FreeInstance, lets the next call make a new one. Each run must call Init before
 * Calculate: Init resets the cascade and undoes the tree hiding, margin and colour that an error
 * display leaves behind. Calculate either shows the error line alone, or shows the captions and,
 * when there are problems, a tree whose items carry their own report text, which the text box
 * displays for the current item.
 */
#include "views/waste/TFrmWasteCascadeCalc.h"

#include "ops/waste/TcWasteOps.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QTextFrame>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
QPointer<TFrmWasteCascadeCalc> g_instance;
// Data role under which each tree item keeps the report text shown when that item becomes current.
constexpr int kReportRole = Qt::UserRole + 1;
// Left margin, in pixels, used only while the error line is shown; Init sets the margin back to 0.
constexpr int kErrorMargin = 10;
constexpr int kWidth = 860;
constexpr int kHeight = 520;
constexpr int kTreeWidth = 320;
}

TFrmWasteCascadeCalc* TFrmWasteCascadeCalc::GetInstance(QWidget* owner)
{
    // The owner counts only when the window is created; later calls ignore the owner they are
    // given.
    if (!g_instance)
        g_instance = new TFrmWasteCascadeCalc(owner);
    return g_instance;
}

void TFrmWasteCascadeCalc::FreeInstance()
{
    // Deleting a null pointer does nothing, and QPointer turns null after the delete, so the next
    // GetInstance builds a new window.
    delete g_instance.data();
}

const QColor& TFrmWasteCascadeCalc::ErrorColor()
{
    static const QColor color(Qt::red);
    return color;
}

TFrmWasteCascadeCalc::TFrmWasteCascadeCalc(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TFrmWasteCascadeCalc"));
    setWindowTitle(QStringLiteral("Расчет 7 и 8 столбцов"));
    setModal(false);
    CreateWidgets();
    resize(kWidth, kHeight);
    // Gives the cascade a way to run the Qt event loop, so the window can repaint while the
    // calculation runs.
    m_cascade.SetProcessMessages([] { QCoreApplication::processEvents(); });
}

TFrmWasteCascadeCalc::~TFrmWasteCascadeCalc() = default;

void TFrmWasteCascadeCalc::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    lblObject = new QLabel(this);
    lblObject->setObjectName(QStringLiteral("lblObject"));
    lblObject->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblSite = new QLabel(this);
    lblSite->setObjectName(QStringLiteral("lblSite"));
    lblSite->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblObject);
    layout->addWidget(lblSite);

    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    pnlTree = new QWidget(splitter);
    pnlTree->setObjectName(QStringLiteral("pnlTree"));
    auto* treeLayout = new QVBoxLayout(pnlTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("Дерево предупреждений:"), pnlTree);
    tvWarnings = new QTreeWidget(pnlTree);
    tvWarnings->setObjectName(QStringLiteral("tvWarnings"));
    tvWarnings->setAccessibleName(QStringLiteral("Дерево предупреждений"));
    tvWarnings->setHeaderHidden(true);
    tvWarnings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvWarnings->setContextMenuPolicy(Qt::NoContextMenu);
    caption->setBuddy(tvWarnings);
    treeLayout->addWidget(caption);
    treeLayout->addWidget(tvWarnings, 1);
    connect(tvWarnings, &QTreeWidget::currentItemChanged, this, &TFrmWasteCascadeCalc::ShowReport);

    memReport = new QTextEdit(splitter);
    memReport->setObjectName(QStringLiteral("memReport"));
    memReport->setAccessibleName(QStringLiteral("Сообщения"));
    memReport->setReadOnly(true);
    memReport->setAcceptRichText(false);
    splitter->addWidget(pnlTree);
    splitter->addWidget(memReport);
    splitter->setStretchFactor(1, 1);
    // The tree starts 320 pixels wide and the report takes the rest of the 860-pixel width. The
    // stretch factor gives the report any extra space.
    splitter->setSizes({kTreeWidth, kWidth - kTreeWidth});
    layout->addWidget(splitter, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* btnClose = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
}

void TFrmWasteCascadeCalc::Init(int promId)
{
    m_cascade.Init(promId);
    tvWarnings->clear();
    memReport->clear();
    // The warnings are long sentences: they wrap rather than hide behind a sideways scroll.
    memReport->setLineWrapMode(QTextEdit::WidgetWidth);
    QTextFrameFormat frame = memReport->document()->rootFrame()->frameFormat();
    frame.setLeftMargin(0);
    memReport->document()->rootFrame()->setFrameFormat(frame);
    // Restores the normal text colour, because ShowErrorLine leaves the colour set to red.
    memReport->setTextColor(palette().color(QPalette::Text));
    lblObject->clear();
    lblSite->clear();
    // The tree panel is shown again after an earlier error display hid it.
    pnlTree->show();
}

bool TFrmWasteCascadeCalc::Calculate()
{
    const bool show = TcWasteOps::Cascade(m_cascade);
    // With an error line the method returns true whatever Cascade returned, so the error is always
    // shown.
    if (!Result().ErrorLine.isEmpty()) {
        ShowErrorLine();
        return true;
    }
    ShowHeader();
    // The tree is built only when there are problems. Otherwise it stays as Init cleared it.
    if (Result().Problems)
        ShowTree();
    return show;
}

void TFrmWasteCascadeCalc::ShowHeader()
{
    lblObject->setText(Result().ObjectCaption);
    lblSite->setText(Result().SiteCaption);
}

void TFrmWasteCascadeCalc::ShowErrorLine()
{
    pnlTree->hide();
    memReport->setLineWrapMode(QTextEdit::WidgetWidth);
    // The text is cleared first and the colour is set before insertPlainText, so the inserted
    // error text takes the red colour.
    memReport->setPlainText(QString());
    QTextFrameFormat frame = memReport->document()->rootFrame()->frameFormat();
    frame.setLeftMargin(kErrorMargin);
    memReport->document()->rootFrame()->setFrameFormat(frame);
    memReport->setTextColor(ErrorColor());
    memReport->insertPlainText(Result().ErrorLine);
}

void TFrmWasteCascadeCalc::ShowTree()
{
    for (const TWasteCascadeResult::TNode& quarter : Result().Tree) {
        auto* top = new QTreeWidgetItem(tvWarnings, {quarter.Text});
        top->setData(0, kReportRole, TWasteCascadeResult::Report(quarter));
        for (const TWasteCascadeResult::TNode& waste : quarter.Children) {
            auto* child = new QTreeWidgetItem(top, {waste.Text});
            child->setData(0, kReportRole, TWasteCascadeResult::Report(waste));
        }
    }
    tvWarnings->expandAll();
    // The box first holds the whole report. If the loop below finds a node with messages, making
    // it current calls ShowReport, which replaces the text with that node's report.
    memReport->setPlainText(Result().ReportText);
    // The first node with messages is chosen, so the report box shows something at once.
    for (QTreeWidgetItemIterator it(tvWarnings); *it; ++it)
        if (!(*it)->data(0, kReportRole).toString().isEmpty()) {
            tvWarnings->setCurrentItem(*it);
            break;
        }
}

void TFrmWasteCascadeCalc::ShowReport(QTreeWidgetItem* item)
{
    // A null item, such as after the tree is cleared, empties the box.
    memReport->setPlainText(item ? item->data(0, kReportRole).toString() : QString());
}
