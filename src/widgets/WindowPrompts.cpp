#include "widgets/WindowPrompts.h"

#include "widgets/Dialog.h"
#include "widgets/Fields.h"
#include "widgets/PasswordDialogs.h"
#include "widgets/Theme.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>

namespace pekova {
namespace {

constexpr int narrowestText = 260;
constexpr int widestText = 560;
constexpr int rememberedWindows = 8;

struct AnswerButton {
    Answer answer;
    QString name;
    QString caption;
};

/// The last one is also what closing the message answers.
std::vector<AnswerButton> buttonsOf(Message::Buttons buttons)
{
    const AnswerButton ok{Answer::Ok, "cmdOK", "אישור"};
    const AnswerButton cancel{Answer::Cancel, "cmdCancel", "ביטול"};
    const AnswerButton yes{Answer::Yes, "cmdYes", "כן"};
    const AnswerButton no{Answer::No, "cmdNo", "לא"};
    switch (buttons) {
    case Message::Buttons::OkCancel:
        return {ok, cancel};
    case Message::Buttons::YesNo:
        return {yes, no};
    case Message::Buttons::YesNoCancel:
        return {yes, no, cancel};
    case Message::Buttons::RetryCancel:
        return {{Answer::Retry, "cmdRetry", "נסה שוב"}, cancel};
    default:
        return {ok};
    }
}

/// Many questions were written with the mark before their first word, which a box that reads from left to right shows
/// at the end; in a box that reads from right to left it belongs after the last word.
QString markAtEnd(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        const QString words = line.trimmed();
        if (words.size() > 1 && words.startsWith(u'?') && !words.endsWith(u'?'))
            line = words.sliced(1).trimmed() + u'?';
    }
    return lines.join(u'\n');
}

/// A line reads in the direction of its first letter: one that starts with a Hebrew word is marked to read from the
/// left.
QString readingLeftToRight(const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (!line.isEmpty() && line.front().direction() == QChar::DirR)
            line.prepend(QChar(0x200e));
    }
    return lines.join(u'\n');
}

QLabel* addText(Dialog& dialog, const QString& text, Message::Icon icon)
{
    constexpr std::pair<const char*, QColor> glyphs[] = {
        {"info", theme::accent}, {"warning", theme::warning}, {"error", theme::expense}, {"help", theme::accent}};

    // The text stands as written, its blanks and a final empty line included.
    QLabel* label = wrappingLabel("Label", markAtEnd(QString(text).remove(u'\r')));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFixedWidth(
        std::clamp(label->fontMetrics().size(0, label->text()).width() + 12, narrowestText, widestText));

    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    if (icon != Message::Icon::None) {
        const auto [glyph, colour] = glyphs[int(icon)];
        row->addWidget(makeGlyphLabel(glyph, colour, 38), 0, Qt::AlignTop);
    }
    row->addWidget(label);
    row->addStretch();
    dialog.body()->addLayout(row);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    return label;
}

void startCountdown(QPushButton* button, int seconds)
{
    const QString pattern = button->text() + " - ";
    button->setText(pattern + QString::number(seconds));
    auto* timer = new QTimer(button);
    timer->callOnTimeout(button, [button, pattern, seconds]() mutable {
        if (seconds == 0)
            button->click();
        else
            button->setText(pattern + QString::number(--seconds));
    });
    timer->start(1000);
}

Answer unattendedAnswer(const Message& message)
{
    return message.unattended.value_or(buttonsOf(message.buttons).back().answer);
}

/// Knows how to answer a prompt for as long as it is open.
class AbsentAnswer {
public:
    AbsentAnswer(std::vector<std::function<void()>>& answers, std::function<void()> answer) : answers_(answers)
    {
        answers_.push_back(std::move(answer));
    }
    ~AbsentAnswer() { answers_.pop_back(); }
    AbsentAnswer(const AbsentAnswer&) = delete;
    AbsentAnswer& operator=(const AbsentAnswer&) = delete;

private:
    std::vector<std::function<void()>>& answers_;
};

} // namespace

WindowPrompts::WindowPrompts(QString usualTitle) : usualTitle_(std::move(usualTitle))
{
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &tracking_, [this] {
        QWidget* active = QApplication::activeWindow();
        if (!active || (!lastActive_.isEmpty() && lastActive_.back() == active))
            return;
        lastActive_.removeIf([active](const QPointer<QWidget>& window) { return !window || window == active; });
        lastActive_.append(active);
        if (lastActive_.size() > rememberedWindows)
            lastActive_.removeFirst();
    });
}

QWidget* WindowPrompts::frontWindow() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (auto window = lastActive_.crbegin(); window != lastActive_.crend(); ++window)
        if (*window && (*window)->isVisible())
            return *window;
    return nullptr;
}

Answer WindowPrompts::show(const Message& message)
{
    if (isUnattended_)
        return unattendedAnswer(message);
    Dialog dialog(frontWindow(), "frmMessage", titleOr(message.title));
    QString text = message.text;
    if (message.readsLeftToRight) {
        dialog.setLayoutDirection(Qt::LeftToRight);
        text = readingLeftToRight(text);
    }
    addText(dialog, text, message.icon);

    const auto buttons = buttonsOf(message.buttons);
    Answer result = buttons.back().answer;
    for (const AnswerButton& each : buttons) {
        QPushButton* button = dialog.addButton(each.name, each.caption);
        QObject::connect(button, &QPushButton::clicked, &dialog, [&] {
            result = each.answer;
            dialog.accept();
        });
        if (each.answer == message.preferred.value_or(buttons.front().answer)) {
            Dialog::makeDefault(button);
            button->setFocus();
        }
    }
    const AbsentAnswer absent(absentAnswers_, [&] {
        result = unattendedAnswer(message);
        dialog.accept();
    });
    dialog.exec();
    return result;
}

std::optional<int> WindowPrompts::choose(const Choice& choice)
{
    if (isUnattended_)
        return std::nullopt;
    Dialog dialog(frontWindow(), "frmUniversalDialog", titleOr(choice.title));
    QLabel* label = addText(dialog, choice.text, choice.icon);

    // Beside a special button, the answers stand at the start, the first one foremost, and it stands apart at the end.
    const bool hasSpecial = !choice.specialButton.isEmpty();
    QList<QPushButton*> buttons;
    for (const QString& caption : choice.buttons) {
        const QString name = u"uctl%1"_s.arg(buttons.size() + 1);
        buttons << (hasSpecial ? dialog.addSideButton(name, caption) : dialog.addButton(name, caption));
    }
    if (hasSpecial)
        buttons << dialog.addButton("cmdSpecial", choice.specialButton);

    std::optional<int> result;
    for (int index = 0; index < buttons.size(); ++index) {
        QObject::connect(buttons[index], &QPushButton::clicked, &dialog, [&, index] {
            result = index;
            dialog.accept();
        });
    }
    Dialog::makeDefault(buttons.first());
    buttons.first()->setFocus();
    // After the style, which sets sizes of its own.
    for (size_t index = 0; index < choice.leastButtonWidths.size() && index < size_t(buttons.size()); ++index) {
        QPushButton* button = buttons[qsizetype(index)];
        button->ensurePolished();
        button->setMinimumWidth(std::max(button->sizeHint().width(), choice.leastButtonWidths[index]));
    }
    // The window grows to the stated size: its text takes the height beyond what it needs.
    dialog.ensurePolished();
    dialog.layout()->activate();
    const QSize missing = (choice.leastSize - dialog.sizeHint()).expandedTo({0, 0});
    label->setMinimumHeight(label->sizeHint().height() + missing.height());
    if (auto* frame = qobject_cast<QBoxLayout*>(dialog.layout()); frame && !choice.leastSize.isEmpty())
        frame->addStrut(choice.leastSize.width());
    if (choice.countdownSeconds)
        startCountdown(buttons.first(), *choice.countdownSeconds);
    const AbsentAnswer absent(absentAnswers_, [&] { dialog.reject(); });
    dialog.exec();
    return result;
}

std::optional<QString> WindowPrompts::askPassword(const QString& fileName, const PasswordCheck& isRight)
{
    if (isUnattended_)
        return std::nullopt;
    return askExistingPassword(frontWindow(), *this, fileName, isRight);
}

void WindowPrompts::leaveUnattended()
{
    isUnattended_ = true;
    for (const auto& answer : absentAnswers_)
        answer();
}

} // namespace pekova
