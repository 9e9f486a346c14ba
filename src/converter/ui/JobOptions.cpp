#include "converter/ui/JobOptions.h"

#include "converter/ui/Controls.h"
#include "widgets/Buttons.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include <cmath>

namespace pekova {
namespace {

constexpr int dateColumnChoices = 30;
constexpr int subTotalColumnChoices = 9;
constexpr int partSpacing = 24;
constexpr int formatListWidth = 190;
constexpr int formatRowHeight = 22;
constexpr int skipBoxWidth = 48;
constexpr int narrowestFormula = 220;

} // namespace

JobOptions::JobOptions() : QGroupBox(u"הגדרות המרת קובץ   "_s)
{
    setObjectName(u"Frame"_s);
    auto* parts = new QHBoxLayout(this);
    parts->setSpacing(partSpacing);
    parts->addLayout(formatPart());
    parts->addLayout(columnsPart());
    parts->addWidget(subTotalsPart(), 0, Qt::AlignTop);
    parts->addLayout(outputPart(), 1);
    showJob({});
}

QLayout* JobOptions::formatPart()
{
    formats_ = named<QListWidget>("lstFormats");
    formats_->addItems(formatNames());
    for (int row = 0; row < formats_->count(); ++row)
        formats_->item(row)->setSizeHint({0, formatRowHeight});
    formats_->setFixedSize(formatListWidth, formats_->count() * formatRowHeight + theme::spacing / 2);
    connect(formats_, &QListWidget::currentTextChanged, this, [this](const QString& format) {
        edit([&](Job& job) {
            job.format = format;
            job.reverseHebrew |= job.is(SourceFormat::Hashavshevet);
        });
    });

    auto* part = new QVBoxLayout;
    part->setSpacing(theme::spacing);
    part->addWidget(new QLabel(u"פורמט"_s));
    part->addWidget(formats_);
    return part;
}

QLayout* JobOptions::columnsPart()
{
    hasDateColumn_ = named<QCheckBox>("CheckDateColumn", u"טור תאריך :"_s);
    dateColumn_ = columnList("cmbDateColumn", dateColumnChoices, &Job::dateColumn);
    connect(hasDateColumn_, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](Job& job) { job.dateColumn = on ? job.dateColumn : 0; }); });
    auto* date = new QHBoxLayout;
    date->addWidget(hasDateColumn_);
    date->addWidget(dateColumn_);
    date->addStretch();

    skipCount_ = named<QLineEdit>("txtSkip");
    skipCount_->setMaxLength(2);
    skipCount_->setFixedWidth(skipBoxWidth);
    skipCount_->setAlignment(Qt::AlignCenter);
    skipCount_->installEventFilter(this);
    skipFirst_ = named<QRadioButton>("optFirst", u"ראשונים"_s);
    skipLast_ = named<QRadioButton>("optLast", u"אחרונים"_s);
    connect(skipCount_, &QLineEdit::textChanged, this, &JobOptions::skipEdited);
    connect(skipLast_, &QRadioButton::toggled, this, &JobOptions::skipEdited);
    auto* skip = new QHBoxLayout;
    for (QWidget* control :
         QList<QWidget*>{new QLabel(u"דלג על"_s), skipCount_, new QLabel(u"טורים"_s), skipFirst_, skipLast_})
        skip->addWidget(control);

    chooseCommand_ = makeButton("btnChooseCommand", u"בחר פקודה"_s, "link");
    connect(chooseCommand_, &QPushButton::clicked, this, &JobOptions::commandWanted);

    auto* part = new QVBoxLayout;
    part->setSpacing(theme::spacing);
    part->addLayout(date);
    part->addLayout(skip);
    part->addWidget(flagBox("chkReverseHebrew", u"הפוך עברית"_s, &Job::reverseHebrew));
    part->addWidget(flagBox("CheckAddTitleRow", u"הוסף שורת כותרת"_s, &Job::titleRow));
    part->addWidget(flagBox("chkLinkedTables", u"טבלאות מקושרות"_s, &Job::linkedTables));
    part->addStretch();
    part->addWidget(chooseCommand_, 0, Qt::AlignLeading);
    return part;
}

QWidget* JobOptions::subTotalsPart()
{
    subTotals_ = named<QCheckBox>("chkSubTotal", u"בצע סיכום ביניים"_s);
    connect(subTotals_, &QCheckBox::toggled, this, [this](bool on) {
        edit([on](Job& job) {
            job.detailsColumn = on ? 2 : 0;
            job.amountColumn = on ? 3 : 0;
            // Sub-totals cannot do without a date.
            if (on && job.dateColumn == 0)
                job.dateColumn = 1;
        });
    });

    subTotalColumns_ = new QWidget;
    auto* columns = new QFormLayout(subTotalColumns_);
    columns->setContentsMargins({});
    columns->addRow(u"טור פרטים"_s, columnList("cmbGroupByCol", subTotalColumnChoices, &Job::detailsColumn));
    columns->addRow(u"טור תאריך"_s, columnList("cmbDateCol", subTotalColumnChoices, &Job::dateColumn));
    columns->addRow(u"טור סכום"_s, columnList("cmbSumCol", subTotalColumnChoices, &Job::amountColumn));

    auto* frame = named<QWidget>("Frame1");
    auto* part = new QVBoxLayout(frame);
    part->setContentsMargins({});
    part->addWidget(subTotals_);
    part->addWidget(subTotalColumns_);
    return frame;
}

QLayout* JobOptions::outputPart()
{
    targetName_ = named<QLineEdit>("txtTargetFile");
    connect(targetName_, &QLineEdit::textChanged, this,
            [this](const QString& name) { edit([&](Job& job) { job.targetName = name; }); });
    auto* addFormula = makeButton("btnAddFormula", u"הוסף נוסחאות "_s, "functions");
    connect(addFormula, &QPushButton::clicked, this, &JobOptions::formulasWanted);

    auto* part = new QVBoxLayout;
    part->setSpacing(theme::spacing);
    part->addWidget(new QLabel(u"קובץ יעד (אופציונלי) :"_s));
    part->addWidget(targetName_);
    part->addSpacing(theme::spacing);
    part->addWidget(addFormula, 0, Qt::AlignLeading);
    formulas_ = {makePathBox("txtFormula1"), makePathBox("txtFormula2")};
    for (QLineEdit* formula : formulas_) {
        formula->setEnabled(false);
        // The part widens with the window; narrower, the options fit a screen of 1024 by 768.
        formula->setMinimumWidth(narrowestFormula);
        part->addWidget(formula);
    }
    part->addStretch();
    return part;
}

QCheckBox* JobOptions::flagBox(const char* name, const QString& caption, bool Job::*flag)
{
    auto* box = named<QCheckBox>(name, caption);
    connect(box, &QCheckBox::toggled, this, [this, flag](bool on) { edit([&](Job& job) { job.*flag = on; }); });
    flagBoxes_.emplace_back(box, flag);
    return box;
}

QComboBox* JobOptions::columnList(const char* name, int count, int Job::*column)
{
    auto* list = named<QComboBox>(name);
    for (int number = 1; number <= count; ++number)
        list->addItem(QString::number(number));
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, column](int index) { edit([&](Job& job) { job.*column = index + 1; }); });
    columnLists_.emplace_back(list, column);
    return list;
}

void JobOptions::showJob(const std::optional<Job>& job)
{
    const QScopedValueRollback filling(isFilling_, true);
    job_ = job.value_or(Job{.format = {}});
    setEnabled(job.has_value());
    const auto format = formatNamed(job_.format);
    formats_->setCurrentRow(format ? static_cast<int>(*format) : -1);
    hasDateColumn_->setChecked(false);
    subTotals_->setChecked(job_.detailsColumn != 0);
    skipCount_->setText(QString::number(std::abs(job_.skip)));
    (job_.skip < 0 ? skipLast_ : skipFirst_)->setChecked(true);
    targetName_->setText(job_.targetName);
    showDerived();
}

/// The controls that a change in another control can change.
void JobOptions::showDerived()
{
    for (const auto& [box, flag] : flagBoxes_)
        box->setChecked(job_.*flag);
    for (const auto& [list, column] : columnLists_)
        list->setCurrentIndex(job_.*column - 1);
    if (job_.dateColumn != 0)
        hasDateColumn_->setChecked(true);
    dateColumn_->setEnabled(hasDateColumn_->isChecked());
    subTotalColumns_->setEnabled(subTotals_->isChecked());
    chooseCommand_->setVisible(job_.is(SourceFormat::Hashavshevet));
    for (int index = 0; index < std::ssize(formulas_); ++index) {
        formulas_[index]->setText(formulaSegment(job_.computed, index));
        formulas_[index]->setCursorPosition(0);
    }
}

void JobOptions::edit(const std::function<void(Job&)>& change)
{
    if (isFilling_)
        return;
    const QScopedValueRollback filling(isFilling_, true);
    change(job_);
    showDerived();
    emit edited(job_);
}

std::optional<int> JobOptions::skipCount() const
{
    bool isNumber = false;
    const double count = skipCount_->text().toDouble(&isNumber);
    // A count below zero would skip columns from the other end.
    if (!isNumber || count < 0)
        return {};
    return int(std::nearbyint(count));
}

void JobOptions::focusSkipCount()
{
    skipCount_->setFocus();
    skipCount_->selectAll();
}

void JobOptions::skipEdited()
{
    // The row shows the count as typed, even one that leaving the box refuses; the job keeps the last true count.
    const std::optional<int> count = skipCount();
    edit([&](Job& job) {
        const QString typed = skipCount_->text();
        QRadioButton* side = skipLast_->isChecked() ? skipLast_ : skipFirst_;
        if (count)
            job.skip = *count * (side == skipLast_ ? -1 : 1);
        job.typedSkip = typed == u"0" ? typed : typed + u' ' + side->text();
    });
}

bool JobOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Both wait for the click or key that moves the focus to be over.
    if (event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(skipCount_, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (event->type() == QEvent::FocusOut && !skipCount() && isLeavingField(*static_cast<QFocusEvent*>(event))) {
        QMetaObject::invokeMethod(this, &JobOptions::skipCountMissing, Qt::QueuedConnection);
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace pekova
