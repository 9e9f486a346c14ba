#include "core/DataFile.h"
#include "core/Prompts.h"
#include "entry/ui/RowTable.h"
#include "import/DefinitionStore.h"
#include "import/ui/ImportWindows.h"
#include "import/ui/ReviewDialog.h"
#include "import/ui/TickTable.h"
#include "widgets/Buttons.h"
#include "widgets/Dialog.h"
#include "widgets/Fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

namespace pekova {
namespace {

class RunDialog : public Dialog, ImportDisplay {
public:
    RunDialog(QWidget* parent, Services services, DataFile& file, const ImportSource& source, ImportRequest request);

    const ImportResult& outcome() const { return outcome_; }
    void accept() override;
    void reject() override;

private:
    void addSourceFields();
    void addSingleUse();
    void addProgress();
    const ImportDefinition* chosenSingleUse() const;
    void setRunning(bool isRunning);
    void paintNow();

    void showFile(const QString& text, int percentOfFiles) override;
    void showActivity(const QString& text) override;
    void showRowProgress(int percent) override;
    bool review(std::vector<ReviewRow>& rows, QDate resetDate) override;

    Services services_;
    DataFile& file_;
    ImportRequest request_;
    ImportResult outcome_;
    std::vector<ImportDefinition> singleUse_;
    bool isRunning_ = false;
    QElapsedTimer sincePaint_;

    QCheckBox* isSingleUse_ = named<QCheckBox>("chkSingleUse", "יבוא כרטסת &חד פעמית");
    QTableWidget* singleUseList_ = makeRowTable("gCatalogSingleUse", {"מספר", "שם קובץ", "תיאור"}, 2);
    QLabel* status_ = makeLabel("מצב יבוא");
    QLabel* activity_ = makeLabel("מצב נוכחי", "muted");
    QProgressBar* files_ = named<QProgressBar>("prg_Primary");
    QProgressBar* rows_ = named<QProgressBar>("prg_Secondary");
    QPushButton* ok_ = addOk("אישור", "cmdOk");
    QPushButton* cancel_ = addCancel("בטל");
};

RunDialog::RunDialog(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                     ImportRequest request)
    : Dialog(parent, "frmImport_ExcelProcess", "יבוא נתונים מ" + source.name), services_(services), file_(file),
      request_(request)
{
    request_.appTypeNum = source.appTypeNum;
    body()->addWidget(makeLabel(windowTitle(), "title"));
    addSourceFields();
    addSingleUse();
    addProgress();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    ok_->setFocus();
    sincePaint_.start();
    if (request_.isUnattended)
        QTimer::singleShot(0, this, &RunDialog::accept);
}

void RunDialog::addSourceFields()
{
    const auto source = SourceSettings::load(file_, request_.appTypeNum);
    QLabel* lastDate = makeLabel(formatDate(source.lastImportDate), "heading");
    lastDate->setObjectName("LblLastImportDate");
    auto* converts = named<QCheckBox>("ChkTrovix", "הפעל מנגנון המרת &קבצים:");
    converts->setChecked(source.indTrovix);
    QLineEdit* runList = makePathBox("txtTrovixRunList", source.trovixRunList);
    runList->setReadOnly(true);
    QFormLayout* form = addForm();
    form->addRow("תאריך יבוא אחרון:", lastDate);
    form->addRow(converts, runList);
    runList->setVisible(source.indTrovix);
    connect(converts, &QCheckBox::toggled, this, [this, runList](bool isOn) {
        runList->setVisible(isOn);
        guarded(services_.prompts, [&] { setIndTrovix(file_, request_.appTypeNum, isOn); });
    });
}

void RunDialog::addSingleUse()
{
    singleUse_ = getImportDefinitionList(file_, request_.appTypeNum);
    std::erase_if(singleUse_, [](const ImportDefinition& each) { return !each.indSingleUse; });
    singleUseList_->setRowCount(int(singleUse_.size()));
    singleUseList_->setColumnWidth(0, 33);
    singleUseList_->setColumnWidth(1, 110);
    keepTitlesWhole(*singleUseList_);
    for (int row = 0; const ImportDefinition& each : singleUse_) {
        for (int column = 0; const QString& text : {QString::number(each.fileNum), each.fileName, each.fileDesc})
            singleUseList_->setItem(row, column++, new QTableWidgetItem(text));
        ++row;
    }
    // Until the first choice, the label reads as it was laid out.
    QLabel* choice = makeLabel("בחר כרטסת להפעלה :");
    choice->setObjectName("LblCatalogSelected");
    QPushButton* clear = makeButton("CmdCancelSingleUse", "ביטול");
    const auto showChoice = [this, choice, clear] {
        const ImportDefinition* chosen = chosenSingleUse();
        choice->setText(chosen ? "נבחרה ליבוא: " + chosen->fileName : u"בחר כרטסת להפעלה"_s);
        clear->setEnabled(chosen);
        QFont font = clear->font();
        font.setBold(chosen);
        clear->setFont(font);
    };
    clear->setEnabled(false);
    connect(singleUseList_, &QTableWidget::itemSelectionChanged, this, showChoice);
    connect(clear, &QPushButton::clicked, singleUseList_, &QTableWidget::clearSelection);

    auto* frame = named<QGroupBox>("fraSingleUse", "כרטסות חד פעמיות : ");
    auto* grid = new QGridLayout(frame);
    grid->addWidget(singleUseList_, 0, 0, 1, 2);
    grid->addWidget(choice, 1, 0);
    grid->addWidget(clear, 1, 1);
    grid->setColumnStretch(0, 1);
    body()->addWidget(isSingleUse_);
    body()->addWidget(frame);
    frame->hide();
    connect(isSingleUse_, &QCheckBox::toggled, frame, &QWidget::setVisible);
}

void RunDialog::addProgress()
{
    status_->setObjectName("LblStatus");
    activity_->setObjectName("lblStatus_B");
    for (const auto& [label, bar] : {std::pair(status_, files_), std::pair(activity_, rows_)}) {
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setMinimumWidth(460);
        body()->addWidget(label);
        body()->addWidget(bar);
    }
}

const ImportDefinition* RunDialog::chosenSingleUse() const
{
    const auto cells = singleUseList_->selectedItems();
    return cells.isEmpty() ? nullptr : &singleUse_[cells.first()->row()];
}

void RunDialog::accept()
{
    if (isRunning_)
        return;
    if (isSingleUse_->isChecked() && !chosenSingleUse())
        return services_.prompts.warn("ביבוא חד פעמי חובה לבחור קובץ לייבוא");
    // The choice, and not the box, makes the run single-use: hiding the list keeps what was chosen in it.
    request_.singleUseFileNum = chosenSingleUse() ? chosenSingleUse()->fileNum : 0;
    setRunning(true);
    const ImportResult result = runImport(services_, file_, request_, *this);
    setRunning(false);
    if (result.ending == ImportResult::Ending::Stopped && !request_.isUnattended) {
        // The bar stays where the run stopped.
        status_->setText("מצב היבוא");
        return ok_->setFocus();
    }
    outcome_ = result;
    Dialog::accept();
}

void RunDialog::reject()
{
    if (!isRunning_)
        Dialog::reject();
}

void RunDialog::setRunning(bool isRunning)
{
    isRunning_ = isRunning;
    ok_->setEnabled(!isRunning);
    cancel_->setEnabled(!isRunning);
}

void RunDialog::paintNow()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sincePaint_.restart();
}

void RunDialog::showFile(const QString& text, int percentOfFiles)
{
    status_->setText(text);
    files_->setValue(percentOfFiles);
}

void RunDialog::showActivity(const QString& text)
{
    activity_->setText(text);
    paintNow();
}

void RunDialog::showRowProgress(int percent)
{
    constexpr int millisecondsPerPaint = 40;
    if (percent < rows_->maximum() && !sincePaint_.hasExpired(millisecondsPerPaint))
        return;
    rows_->setValue(percent);
    paintNow();
}

bool RunDialog::review(std::vector<ReviewRow>& rows, QDate resetDate)
{
    showActivity(u"...מיישם אינטראקטיביות לפי שורה"_s);
    return ReviewDialog(this, services_, file_.path(), rows, resetDate).run();
}

} // namespace

ImportResult showImportRun(QWidget* parent, Services services, DataFile& file, const ImportSource& source,
                           ImportRequest request)
{
    RunDialog dialog(parent, services, file, source, request);
    dialog.run();
    return dialog.outcome();
}

} // namespace pekova
