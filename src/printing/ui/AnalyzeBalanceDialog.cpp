#include "printing/ui/AnalyzeBalanceDialog.h"

#include "charts/BalanceChart.h"
#include "charts/ui/ChartView.h"
#include "core/Dates.h"
#include "widgets/Fields.h"
#include "widgets/Theme.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableWidget>

namespace pekova {

namespace {

constexpr int sampleRows = 4;
constexpr int rowHeight = 28;
/// The financing sources' title row, 400 twips.
constexpr int sourcesTitleHeight = 27;
constexpr int waitingDots = 3;

/// Columns of the stated widths, and the rest of the default one.
QTableWidget* makeGrid(const QString& name, const QStringList& titles, const std::map<int, int>& widths)
{
    auto* grid = named<QTableWidget>(name, sampleRows, int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    for (const auto& [column, width] : widths)
        grid->setColumnWidth(column, width);
    grid->horizontalHeader()->setFixedHeight(rowHeight);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setFixedHeight((sampleRows + 1) * rowHeight + 4);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setAlternatingRowColors(true);
    return grid;
}

void fillRow(QTableWidget& grid, int row, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column)
        grid.setItem(row, column, new QTableWidgetItem(texts[column]));
}

QString overdraftWarning(const QString& amount)
{
    return u"שים לב, מערכת הפקובה ניתחה את התנועות ל 60 הימים הקרובים ומצאה חריגה ממסגרת האשראי בחשבון שמגיעה עד %1 ₪ בתאריך 18/02/2018."_s
        .arg(amount);
}

} // namespace

struct AnalyzeBalanceDialog::SampleLine {
    int daysAhead;
    int reference;
    const char* details;
    int income;
    int expense;
};

AnalyzeBalanceDialog::AnalyzeBalanceDialog(QWidget* parent, QDate today)
    : Dialog(parent, u"frmAnalyzeBalance"_s, u"ניתוח יתרה"_s), today_(today),
      stepTitle_(wrappingLabel(u"lbl_I_Title_details"_s, {}, "heading")), txt1_(wrappingLabel(u"txt1"_s, {}, "notice")),
      txt2_(wrappingLabel(u"txt2"_s)), txt3_(wrappingLabel(u"txt3"_s)), txtMimun_(named<QLabel>(u"txtmimun"_s)),
      approval_(makeGlyphLabel(u"check_circle"_s, theme::income, 48)), payments_(named<QComboBox>(u"cmbPayments"_s)),
      transactions_(
          makeGrid(u"flxTransactions"_s, {"סיווג", "תאריך", "אסמכתא", "פרטים", "הכנסה", "הוצאה"}, {{3, 280}})),
      sources_(makeGrid(u"flxMimun"_s, {"", "מקור מימון", "סוג מימון", "סכום מוצע"},
                        {{0, 67}, {1, 200}, {2, 200}, {3, 153}})),
      graph_(named<ChartView>(u"picGraph"_s)), next_(addButton(u"uctlNext"_s, u"<< הבא"_s)),
      exit_(addCancel(u"ביטול"_s, u"uctlExit"_s))
{
    constexpr int fewestPayments = 3;
    constexpr int mostPayments = 60;
    for (int count = fewestPayments; count <= mostPayments; ++count)
        payments_->addItem(QString::number(count));
    payments_->setCurrentIndex(-1);
    approval_->setObjectName("picApprove");
    layOut();

    makeDefault(next_);
    connect(next_, &QPushButton::clicked, this, &AnalyzeBalanceDialog::nextClicked);
    connect(sources_, &QTableWidget::cellPressed, this, [this](int row, int column) {
        // Only the left button ticks.
        if (QTableWidgetItem* box = sources_->item(row, column);
            column == 0 && QGuiApplication::mouseButtons() == Qt::LeftButton)
            box->setCheckState(box->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    waiting_.setInterval(std::chrono::seconds(1));
    connect(&waiting_, &QTimer::timeout, this, &AnalyzeBalanceDialog::awaitApproval);
    showExpenses();
}

void AnalyzeBalanceDialog::layOut()
{
    QLabel* title = wrappingLabel(u"lbl_i_title"_s, {}, "title");
    title->setText(u"התראת חריגה"_s);
    graph_->setFixedHeight(230);
    for (QWidget* widget : std::initializer_list<QWidget*>{title, txt1_, graph_, stepTitle_, txt2_, transactions_})
        body()->addWidget(widget);

    const auto addRow = [this](QWidget* first, QWidget* second, int secondStretch) {
        auto* row = new QHBoxLayout;
        row->addWidget(first);
        row->addWidget(second, secondStretch);
        row->addStretch();
        body()->addLayout(row);
    };
    addRow(approval_, txt3_, 1);
    addRow(txtMimun_, payments_, 0);
    body()->addWidget(sources_);
    body()->addStretch();
    for (QWidget* widget : std::initializer_list<QWidget*>{approval_, txt3_, txtMimun_, payments_, sources_})
        widget->hide();
    resize(780, 690);
}

void AnalyzeBalanceDialog::nextClicked()
{
    switch (std::exchange(stage_, Stage(int(stage_) + 1))) {
    case Stage::Expenses:
        return showIncomes();
    case Stage::Incomes:
        return showFinancing();
    case Stage::Financing:
        return showRequest();
    case Stage::Request:
        return awaitApproval();
    case Stage::Approval:
        return accept();
    }
}

void AnalyzeBalanceDialog::showExpenses()
{
    // The texts at the start are broken into lines of their own, and each ends with a break.
    stepTitle_->setText(u"טיפול בצפי הוצאות :"_s);
    txt1_->setText(
        u"שים לב, מערכת הפקובה ניתחה את התנועות ל 60 הימים \nהקרובים ומצאה חריגה ממסגרת האשראי בחשבון שמגיעה עד \n"
        u"61,240 ₪ בתאריך 18/02/2018.\n"_s);
    const QString postponable =
        u"להלן תנועות הוצאות המוגדרות כצפי בפקובה ואינן סופיות (כגון חשבוניות לתשלום \nשטרם שולמו).\n"
        u"בדוק אילו מן התנועות אפשר לדחות כדי להקטין את גודל החריגה בתקופה הקרובה.\n"_s;
    txt2_->setText(postponable);
    txt3_->setText(postponable);
    txtMimun_->setText(u"בחר מקור מימון :\n"_s);
    showGraph(-61240);
    showLines(u"0-"_s, {{1, 214242, "סלקום", 0, 550},
                        {4, 44677, "כאל", 0, 227},
                        {10, 85467, "ביטוח", 0, 1000},
                        {12, 95637, "שופרסל", 0, 7000}});
}

void AnalyzeBalanceDialog::showIncomes()
{
    stepTitle_->setText(u"טיפול בצפי הכנסות :"_s);
    txt1_->setText(overdraftWarning(u"30,500"_s));
    txt2_->setText(
        u"להלן תנועות הכנסות המוגדרות כצפי בפקובה ואינן סופיות (כגון חשבוניות לקבל שטרם שולמו). בדוק אילו מן התנועות אפשר להקדים בפקובה כדי להקטין את גודל החריגה בתקופה הקרובה."_s);
    showGraph(-30500);
    showLines(u"0+"_s, {{61, 214242, "טבע", 8000, 0},
                        {64, 214242, "לוגיט", 5800, 0},
                        {70, 214242, "מגנטיקס", 4000, 0},
                        {72, 214242, "הוד טבע", 1000, 0}});
}

void AnalyzeBalanceDialog::showFinancing()
{
    stepTitle_->setText(u"בדיקת מקורות מימון זמינים :"_s);
    txt2_->setText(
        u"על סמך ניתוח הפקובה ומקורות ההכנסה שלכם (זיכויים מכ. אשראי, שיקים וכו'), להלן מקורות מימון זמינים המיועדים לגישור על פער פקובהי. שימוש במקורות אלו יכולים לעזור בגישור על פער פקובהי זמני, במידה ומיטוב התנועות בפקובה לא פתר את החריגה."_s);
    txt3_->setText(
        u"בחר את המקור הזמין המועדף ולחץ על \"פנה לקבלת מימון\" כדי שהמערכת תבצע בקשה להזרמת כסף באופן מיידי לפקובה ולחשבון הבנק"_s);
    fillRow(*sources_, 0, {"", "ישראכרט", "נכיון שוברים", "75000 ₪"});
    fillRow(*sources_, 1, {"", "ישראכרט", "הלוואה מהירה", "60000 ₪"});
    fillRow(*sources_, 2, {"", "בנק הפועלים", "הלוואה ברגע", "64200 ₪"});
    fillRow(*sources_, 3, {"", "ERN", "נכיון המחאות", "85000 ₪"});
    for (int row = 0; row < sampleRows; ++row) {
        // A press anywhere in the cell ticks it, so the box itself must not do so again.
        sources_->item(row, 0)->setFlags(Qt::ItemIsEnabled);
        sources_->item(row, 0)->setCheckState(Qt::Unchecked);
    }
    sources_->horizontalHeader()->setFixedHeight(sourcesTitleHeight);

    transactions_->hide();
    graph_->hide();
    txt3_->show();
    txtMimun_->show();
    sources_->show();
    next_->setText(u"פנה לקבלת מימון"_s);
}

void AnalyzeBalanceDialog::showRequest()
{
    stepTitle_->setText(u"פנייה לחברת ישראכרט :"_s);
    theme::setLook(stepTitle_, "title");
    txt2_->setText(u"בחר את סכום ההלוואה ומספר התשלומים :"_s);
    txtMimun_->setText(u"סכום הלוואה : 30000 ₪ , מספר תשלומים : "_s);
    sources_->hide();
    txt1_->hide();
    txt3_->hide();
    payments_->show();
    next_->setText(u"הבא"_s);
}

void AnalyzeBalanceDialog::awaitApproval()
{
    if (dots_ == 0) {
        stepTitle_->setText(u"אישור ההלוואה :"_s);
        theme::setLook(stepTitle_, "heading");
        payments_->hide();
        txtMimun_->hide();
        next_->setEnabled(false);
        waiting_.start();
    }
    txt2_->setText(u"פונה לחברת ישראכרט"_s + u" ."_s.repeated(dots_));
    if (dots_++ == waitingDots)
        showApproval();
}

void AnalyzeBalanceDialog::showApproval()
{
    waiting_.stop();
    txt3_->setText(
        u"ההלוואה בסכום של 30000 ₪ אושרה ב - %1 תשלומים.\nהאם לעדכן את הזרמת ההלוואה ולוח התשלומים בפקובה ? "_s.arg(
            payments_->currentText()));
    showGraph(-500);
    graph_->show();
    txt3_->show();
    approval_->show();
    next_->setText(u"עדכן וסיים"_s);
    next_->setEnabled(true);
    next_->setFocus();
    exit_->setText(u"סיים ללא עדכון"_s);
}

void AnalyzeBalanceDialog::showLines(const QString& kind, std::initializer_list<SampleLine> lines)
{
    int row = 0;
    for (const SampleLine& line : lines)
        fillRow(*transactions_, row++,
                {kind, formatDate(today_.addDays(line.daysAhead)), QString::number(line.reference), line.details,
                 QString::number(line.income), QString::number(line.expense)});
}

void AnalyzeBalanceDialog::showGraph(double lowestBalance)
{
    // Sixty days in steps of five, as depths between the opening balance and the lowest one.
    constexpr double depths[] = {0, 0.1, 0.05, 0.3, 0.45, 0.35, 0.6, 0.8, 0.7, 1, 0.75, 0.5};
    constexpr size_t daysPerStep = 5;
    constexpr double openingBalance = 25000;
    constexpr double credit = 10000;

    BalanceChart chart;
    chart.caption = u"גרף יתרה יומי"_s;
    chart.firstDate = QDate(2018, 1, 4);
    auto& points = chart.lines.emplace_back().points;
    for (const double depth : depths)
        points.insert(points.end(), daysPerStep, {std::lerp(openingBalance, lowestBalance, depth), {credit}});
    graph_->setChart(std::move(chart));
}

} // namespace pekova
