#include "files/ui/NewFileWizard.h"

#include "accounts/Banks.h"
#include "accounts/Currency.h"
#include "core/Amounts.h"
#include "core/Texts.h"
#include "files/GeneralSettings.h"
#include "widgets/Choosers.h"
#include "widgets/Fields.h"
#include "widgets/KeyboardLayout.h"
#include "widgets/TaskPane.h"
#include "widgets/Theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QStackedWidget>

namespace pekova {
namespace {

constexpr int fewestDays = 10;
constexpr int mostDays = 90;

/// A stage's words: its first paragraph, its second one under it, and a last line under both.
struct StageTexts {
    const char* title;
    const char* subtitle;
    const char* first;
    const char* second;
    const char* last = "";
};

constexpr StageTexts stageTexts[] = {
    {"", "", "ברוכים הבאים לאשף קובץ חדש של תוכנת \"זנדרו פקובה מזומנים\".",
     "אשף זה ידריך אתכם בהגדרת הפרמטרים שישמשו אתכם בעבודה עם הפקובה.", "לחצו על \"הבא\" כדי להתחיל."},
    {"שם קובץ", "בחר שם לקובץ החדש שיווצר.", "הקובץ החדש שיווצר ישמר בתיקיית ברירת המחדל. ",
     "באפשרותך לשנות את המיקום בו ישמר הקובץ על ידי לחיצה על עיון."},
    {"פרטי הבנק", "הגדר את פרטי הבנק שלך לקובץ זה.",
     "בביצוע התאמת בנק אוטומטית תתחבר תוכנת \"זנדרו פקובה מזומנים\" אל הבנק שתבחר, ",
     "ותמשוך את התנועות אחורה לפי מספר הימים שתגדיר במסך זה.\n"
     "כמו כן יש להגדיר את המטבע המשוייך לחשבון, ואת מסגרות האשראי שהבנק הקציב."},
    {"סינכרון סוגים וסיווגים", "הגדר הפעלה אוטומטית של סינכרון סוגים וסיווגים מברירת המחדל בפתיחת קובץ זה.",
     "כאשר תיבת סימון זו מסומנת יסונכרנו הסוגים והסיווגים בקובץ זה ",
     "עם הסוגים והסיווגים מקובץ ברירת המחדל בכל פתיחה מחדש של הקובץ."},
    {"סיסמא לקובץ", "הגדר סיסמא שתאפשר רק לך לפתוח קובץ זה.",
     "באפשרותך להגדיר סיסמא לקובץ זה שתאפשר רק לך לפתוח את הקובץ ותמנע",
     "מאנשים שאינם מורשים גישה אל הנתונים. \n"
     "במידה ואינך מעוניין בסיסמא לקובץ, אנא השאר את השדות ריקים."},
    {"סיום!", "", "תהליך יצירת הקובץ החדש הושלם!",
     "לאחר לחיצה על סיום, יפתח הקובץ החדש בתוכנת \"זנדרו פקובה מזומנים\" ."},
};

} // namespace

NewFileWizard::NewFileWizard(QWidget* parent, Services services)
    : Dialog(parent, "frmNewFileWizard", "אשף קובץ חדש"), services_(services),
      title_(wrappingLabel("lbl_i_title", {}, "title")),
      subtitle_(wrappingLabel("lbl_I_Title_details", {}, "heading")), texts_{wrappingLabel("Text1", {}, "paragraph"),
                                                                             wrappingLabel("Text2", {}, "paragraph"),
                                                                             wrappingLabel("Text3", {}, "paragraph")},
      paragraphs_(new QVBoxLayout), frames_(new QStackedWidget)
{
    auto* content = new QVBoxLayout;
    content->setContentsMargins(28, 24, 28, theme::margin);
    content->setSpacing(10);
    for (QLabel* label : {title_, subtitle_})
        content->addWidget(label);
    // The second paragraph stands under the first, the last line under both.
    for (QLabel* label : {texts_[0], texts_[2], texts_[1]})
        paragraphs_->addWidget(label);
    content->addLayout(paragraphs_);
    content->addWidget(frames_, 1);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    steps_ = makeSteps();
    columns->addWidget(steps_);
    columns->addLayout(content, 1);
    body()->setContentsMargins({});
    body()->addLayout(columns);
    addFrames();

    back_ = addButton("uctlBack", "הקודם >>");
    exit_ = addCancel("יציאה", "uctlExit");
    next_ = addOk({}, "uctlNext");
    connect(back_, &QPushButton::clicked, this, [this] { showStage(Stage(int(stage_) - 1)); });
    showStage(Stage::Welcome);
    keepOneSize();
    showStage(Stage::Welcome);
    setKeyboardLayout(KeyboardLayout::Hebrew);
}

void NewFileWizard::showTexts(Stage stage, bool hasBank)
{
    // The welcome is its text alone, in large letters; the later stages have their title, subtitle and steps, and the
    // finish its first words large again, a little apart from the rest.
    const bool isWelcome = stage == Stage::Welcome;
    for (QWidget* each : {static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_), steps_})
        each->setVisible(!isWelcome);
    const StageTexts& texts = stageTexts[int(stage)];
    title_->setText(texts.title);
    subtitle_->setText(texts.subtitle);
    const QString offer = "באפשרות לבחור להפעיל התאמת בנק מיד לאחר סיום האשף, בתיבת הסימון המופיעה מטה.\n";
    texts_[0]->setText(texts.first);
    texts_[1]->setText(texts.last);
    texts_[1]->setVisible(isWelcome);
    texts_[2]->setText((stage == Stage::Finish && hasBank ? offer : QString()) + texts.second);
    const bool isFinish = stage == Stage::Finish;
    theme::setLook(texts_[0], isWelcome || isFinish ? "welcome" : "paragraph");
    for (QLabel* label : {texts_[1], texts_[2]})
        theme::setLook(label, isWelcome ? "welcome" : "paragraph");
    paragraphs_->setSpacing(isWelcome ? 2 * theme::margin : isFinish ? theme::margin : 0);
}

void NewFileWizard::keepOneSize()
{
    // The window is as large as its largest stage, so that the buttons stay where they are from stage to stage.
    QSize largest(860, 470);
    coordination_->setVisible(true);
    for (int index = 0; index < int(std::size(stageTexts)); ++index) {
        showTexts(Stage(index), true);
        frames_->setCurrentIndex(index);
        layout()->invalidate();
        layout()->activate();
        largest = largest.expandedTo({layout()->totalMinimumSize().width(), 0});
        largest.setHeight(std::max(largest.height(), layout()->totalHeightForWidth(largest.width())));
    }
    setFixedSize(largest);
}

QWidget* NewFileWizard::makeSteps()
{
    auto* pane = new TaskPane("PictureIInstructions");
    pane->setFixedWidth(150);
    pane->column()->setContentsMargins(14, 24, 14, 14);
    pane->column()->addWidget(makeGlyphLabel("note_add", theme::paneText, 48), 0, Qt::AlignHCenter);
    pane->column()->addStretch();
    return pane;
}

QFormLayout* NewFileWizard::addFrame(const QString& name)
{
    auto* frame = named<QWidget>(name);
    frames_->addWidget(frame);
    auto* form = new QFormLayout(frame);
    form->setContentsMargins(0, theme::spacing, 0, 0);
    return form;
}

void NewFileWizard::addFrames()
{
    addFrame("FrameText");

    QFormLayout* form = addFrame("FrameFile");
    form->addRow("שם הקובץ:", name_ = named<QLineEdit>("TxtFileName"));
    form->addRow("תיקיית יעד:", folder_ = makePathBox("txtFolder", services_.settings.value("misc", "dfltFolder")));
    connect(addBoxButton(folder_, "CmdFolderBrowse", "folder_open", "עיון"), &QAction::triggered, this, [this] {
        folder_->setText(chooseFolder(this, folder_->text(), u"Select a Folder"_s).value_or(folder_->text()));
    });

    form = addFrame("FrameBank");
    form->addRow("בנק: ", bank_ = named<QComboBox>("cmbBank"));
    form->addRow("מטבע :", currency_ = named<QComboBox>("cmbCurrency"));
    form->addRow("מספר ימים למשיכה:", days_ = named<QLineEdit>("txtDays", QString::number(mostDays)));
    form->addRow("מסגרת אשראי א': ", credit_ = named<QLineEdit>("txtCredit1", "0"));
    form->addRow("מסגרת אשראי ב': ", secondCredit_ = named<QLineEdit>("txtCredit2"));
    bank_->addItem({});
    for (const Bank& bank : banks())
        bank_->addItem(bank.name);
    currency_->addItems(currencyNames());

    addFrame("FrameSync")->addRow(sync_ = named<QCheckBox>("chkSync", "סינכרון סוגים וסיווגים"));

    form = addFrame("FramePassword");
    form->addRow("סיסמא חדשה :", password_ = makePasswordBox("txtNewPassword"));
    form->addRow("חזרה על סיסמא חדשה :", repeatedPassword_ = makePasswordBox("txtNewPasswordRepeat"));
    for (QLineEdit* box : {password_, repeatedPassword_})
        box->setStyleSheet(u"lineedit-password-character: %1;"_s.arg(int(u'*')));

    addFrame("FrameFinish")
        ->addRow(coordination_ = named<QCheckBox>("chkBankCordination", "בצע התאמת בנק בפתיחת קובץ"));
}

void NewFileWizard::showStage(Stage stage)
{
    // The password is typed in English; the layout that the user chose elsewhere is left alone.
    if (stage == Stage::Password && stage_ < Stage::Password)
        setKeyboardLayout(KeyboardLayout::English);
    else if (stage == Stage::Sync && stage_ == Stage::Password)
        setKeyboardLayout(KeyboardLayout::Hebrew);
    stage_ = stage;
    const int index = int(stage);
    const bool hasBank = bank_->currentIndex() > 0;
    showTexts(stage, hasBank);

    frames_->setCurrentIndex(index);
    coordination_->setVisible(hasBank);
    coordination_->setChecked(hasBank && coordination_->isChecked());
    back_->setVisible(stage != Stage::Welcome);
    exit_->setVisible(stage == Stage::Welcome);
    next_->setText(stage == Stage::Finish ? "סיום" : "<< הבא");
    const std::array<QWidget*, std::size(stageTexts)> firstFields = {next_, name_, bank_, sync_, password_, next_};
    firstFields[index]->setFocus();
}

void NewFileWizard::accept()
{
    if (stage_ == Stage::Finish) {
        if (guarded(services_.prompts, [this] { createDataFile(wantedFile(), services_.clock.today()); }))
            Dialog::accept();
        return;
    }
    const bool passed = stage_ == Stage::File       ? checkFile()
                        : stage_ == Stage::Bank     ? checkBank()
                        : stage_ == Stage::Password ? checkPassword()
                                                    : true;
    if (passed)
        showStage(Stage(int(stage_) + 1));
}

bool NewFileWizard::refuse(const QString& reason, QWidget* field)
{
    services_.prompts.warn(reason);
    if (field)
        field->setFocus(Qt::TabFocusReason);
    return false;
}

bool NewFileWizard::checkFile()
{
    name_->setText(cleanFileName(name_->text()));
    if (name_->text().isEmpty())
        return refuse("יש לבחור שם לקובץ החדש.", name_);
    // A relative folder would be read against wherever the program happened to start.
    if (!isValidFolderName(folder_->text()) || !QFileInfo(folder_->text()).isDir())
        return refuse("התיקייה שנבחרה שגויה, נא לבחור תיקייה מחדש.", folder_);
    if (QFile::exists(path()))
        return refuse("הקובץ קיים. בחר שם אחר.");
    return true;
}

bool NewFileWizard::checkBank()
{
    const double days = parseAmount(days_->text()).value_or(0);
    if (days < fewestDays || days > mostDays)
        return refuse("מספר הימים למשיכה אינו תקין. נא להכניס מספר בין 10 ל-90", days_);
    const auto credit = parseAmount(credit_->text());
    if (!credit)
        return refuse("מסגרת אשראי א' אינה תקינה, יש להכניס מספר חיובי", credit_);
    if (*credit == 0)
        secondCredit_->clear();
    if (secondCredit_->text().isEmpty())
        return true;
    const auto second = parseAmount(secondCredit_->text());
    if (!second)
        return refuse("מסגרת אשראי ב' אינה תקינה, יש להכניס מספר חיובי יותר גדול ממסגרת אשראי א'", secondCredit_);
    if (*second <= *credit)
        return refuse("מסגרת אשראי ב' חייבת להיות יותר גדולה ממסגרת אשראי א'", secondCredit_);
    return true;
}

bool NewFileWizard::checkPassword()
{
    if (password_->text() == repeatedPassword_->text())
        return true;
    password_->clear();
    repeatedPassword_->clear();
    return refuse("הסיסמאות לקובץ שהכנסת אינן דומות, יש להכניס סיסמא מחדש ולחזור עליה.", password_);
}

NewFile NewFileWizard::wantedFile() const
{
    return {.path = path(),
            .bank = bank_->currentIndex() > 0 ? std::optional(bank_->currentIndex() - 1) : std::nullopt,
            .currency = currency_->currentText(),
            .days = int(roundHalfEven(parseAmount(days_->text()).value())),
            .credit = parseAmount(credit_->text()).value(),
            .secondCredit = parseAmount(secondCredit_->text()),
            .syncsClassification = sync_->isChecked(),
            .password = password_->text()};
}

QString NewFileWizard::path() const
{
    return QDir(folder_->text()).absoluteFilePath(fittedFileName(name_->text(), ".qdlx"));
}

bool NewFileWizard::wantsBankCoordination() const
{
    return coordination_->isChecked();
}

} // namespace pekova
