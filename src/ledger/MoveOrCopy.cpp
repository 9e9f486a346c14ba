#include "ledger/MoveOrCopy.h"

#include "classification/Classification.h"
#include "classification/Mapping.h"
#include "core/DataFile.h"
#include "ledger/Budget.h"
#include "ledger/DeleteQuestions.h"
#include "ledger/LedgerSession.h"
#include "ledger/LineDeletion.h"
#include "ledger/LineStore.h"
#include "ledger/ResetLine.h"
#include "platform/Failure.h"
#include "platform/Trace.h"

namespace pekova {

namespace {

/// One move or copy, from the choice of lines to the closing message.
class Run {
public:
    Run(LedgerSession& session, DataFile& target, std::shared_ptr<OpenFile> targetOpened, Transfer transfer)
        : session_(session), prompts_(session.services().prompts), clock_(session.services().clock), target_(target),
          targetOpened_(std::move(targetOpened)), isMove_(transfer == Transfer::Move)
    {}

    void go(ClassificationDialogs& dialogs)
    {
        if (isMove_ && !session_.isWritable())
            throw Failure(u"הקובץ פתוח לקריאה בלבד, ולכן ניתן רק להעתיק ממנו שורות"_s);
        chooseLines();
        if (isMove_ && !settleDeletion())
            return;
        if (lines_.empty()) {
            reportNothing();
            return;
        }
        const bool emptiesList = isMove_ && lines_.size() == session_.rows().lines().size();
        const auto mapping = mapLines(dialogs);
        if (!mapping) {
            prompts_.inform(u"תהליך העתקת / העברת השורות בוטל"_s);
            // As after any move, the window shows what the file holds, which also takes the marks off.
            session_.reload();
        } else if (write(*mapping)) {
            report(mapping->replacesAny());
            if (emptiesList)
                emit session_.emptied();
        }
    }

private:
    std::vector<Line> selectedLines() const
    {
        std::vector<Line> selected;
        for (int row = 0; row < session_.rows().count(); ++row) {
            const Line* line = session_.rows().lineAt(row);
            if (line && (row == session_.cursor().row || session_.rows().isMarked(row)))
                selected.push_back(line->isConverted ? storedLine(*line) : *line);
        }
        return selected;
    }

    /// A line that the window shows converted arrives with the amounts that its file holds.
    Line storedLine(const Line& shown) const
    {
        Line line = shown;
        if (const auto stored = LineStore(session_.file(), clock_).find(shown.ref)) {
            line.in = stored->in;
            line.out = stored->out;
            line.inAsStored = stored->inAsStored;
            line.outAsStored = stored->outAsStored;
            line.realtzefi = stored->realtzefi;
            line.isConverted = false;
        }
        return line;
    }

    OptionalDate targetResetDate() const
    {
        // A diagnostic box: OK alone, without an icon or a title of its own.
        if (const size_t marks = readResetMarks(target_).size(); marks != 1)
            prompts_.show({.text = u"number of target ipus lines in DB is %1"_s.arg(marks),
                           .icon = Message::Icon::None,
                           .title = u" "_s,
                           .readsLeftToRight = true});
        return readTargetResetDate(target_);
    }

    /// Diagnostics of a target whose lists are broken; the move goes on, and the mapping tells of them again.
    void checkTargetTypes() const
    {
        const Classification lists = Classification::load(target_);
        // Boxes without a title of their own, which read from left to right.
        const auto tell = [this](const QString& text) {
            prompts_.show({.text = text, .icon = Message::Icon::Error, .title = u" "_s, .readsLeftToRight = true});
        };
        if (lists.categories.empty())
            tell(u"error: no type categories"_s);
        if (lists.types.empty())
            tell(u"error: no destTypes"_s);
    }

    void chooseLines()
    {
        const OptionalDate targetReset = targetResetDate();
        if (session_.policy().checksTargetTypes)
            checkTargetTypes();
        lines_ = selectedLines();
        metResetDate_ = std::erase_if(lines_, [&](const Line& line) {
                            return line.date <= targetReset || (isMove_ && session_.isHistory(line.date));
                        }) > 0;
        if (std::erase_if(lines_, [](const Line& line) { return line.budgetId != 0; }) > 0)
            prompts_.inform(u"אחת או יותר מהשורות שנבחרו הן שורות תקציב ולא יועתקו / יועברו לקובץ היעד"_s);
    }

    /// Whether the subtractions are undone is asked before any deletion. A line that is to stay in the source is not
    /// written to the target either.
    bool settleDeletion()
    {
        cancelsSubtractions_ = std::ranges::any_of(lines_, [](const Line& line) { return line.linkTzefiId > 0; }) &&
                               prompts_.askYesNo(u"האם ברצונך לבטל את ההורדה מהתקציב בשורה/ות המועברת/ות"_s);
        if (!keepsALine(session_, lines_))
            return false;
        std::erase_if(lines_, [this](const Line& line) { return !letsGo(session_, line); });
        return true;
    }

    std::optional<Mapping> mapLines(ClassificationDialogs& dialogs) const
    {
        UsedClassification used;
        for (const Line& line : lines_) {
            if (line.kind)
                used.kinds.insert(*line.kind);
            used.types.insert(line.typeNum);
        }
        const LedgerPolicy& policy = session_.policy();
        return askMapping(MappingMode::MoveOrCopy, used, session_.classification(), Classification::load(target_),
                          dialogs, prompts_, policy.isMerged || policy.isMergedFull);
    }

    /// Without what ties it to the source: its summary, import, constant transaction and budget.
    Line arriving(const Line& line, const Mapping& mapping) const
    {
        const bool staysSubtracted =
            isMove_ && (line.linkTzefiId < 0 || (line.linkTzefiId > 0 && !cancelsSubtractions_));
        return {.kind = line.kind ? std::optional(mapping.kindFor(*line.kind)) : std::nullopt,
                .date = line.date,
                .origDate = line.origDate,
                .refDate = line.refDate,
                .confirm = line.confirm,
                .detail = line.detail,
                .comment = line.comment,
                .memo = line.memo,
                .in = line.in,
                .out = line.out,
                .typeNum = mapping.typeFor(line.typeNum),
                .relate = line.relate,
                .linkTzefiId = staysSubtracted ? -1 : 0,
                .ownForeColor = line.ownForeColor,
                .ownBackColor = line.ownBackColor};
    }

    /// False when nothing was stored, which the user was told. The target's lines and the source's removal are one
    /// transaction of the source, which holds the target attached: a crash leaves the lines in one file only, and a
    /// savepoint that the source holds open (a reconciliation) keeps or undoes the target's lines with its own.
    bool write(const Mapping& mapping)
    {
        if (!session_.isWritable()) {
            Savepoint arrival(target_);
            for (const Line& line : lines_)
                LineStore(target_, clock_).insert(arriving(line, mapping));
            arrival.commit();
            return true;
        }
        const auto arrive = [&] {
            const Attachment other(session_.file(), target_.path(), targetOpened_);
            for (const Line& line : lines_)
                LineStore(other, clock_).insert(arriving(line, mapping));
            if (isMove_)
                removeFromSource();
        };
        if (isMove_)
            return session_.change(arrive);
        // A copy leaves the window's lines as they were, so they are not read again and keep their marks.
        return guarded(prompts_, [&] {
            Savepoint change(session_.file());
            arrive();
            change.commit();
        });
    }

    void removeFromSource()
    {
        for (const Line& line : lines_) {
            if (cancelsSubtractions_ && line.linkTzefiId > 0)
                Budget(session_.file(), clock_).cancelSubtraction(line.ref);
        }
        deleteStoredLines(session_.file(), clock_, lines_, BudgetUpdate::Ignore);
    }

    QString verb() const { return isMove_ ? u"הועבר"_s : u"הועתק"_s; }

    void reportNothing() const
    {
        const QString reason = u"השורות שנבחרו הן לפני שורת האיפוס בקובץ המקור או היעד ולכן\n"_s;
        prompts_.inform((metResetDate_ ? reason : QString()) + u"אף שורה לא %1ה"_s.arg(verb()));
    }

    void report(bool wasReplaced) const
    {
        const bool isSingle = lines_.size() == 1;
        QString text = isSingle ? u"שורה אחת %1ה"_s.arg(verb()) : u"%1 שורות %2ו"_s.arg(lines_.size()).arg(verb());
        if (wasReplaced) {
            text += isSingle ? u"\nהסוג/סיווג הוחלף מכיוון שהוא לא קיים בקובץ היעד"_s
                             : u"\nסוג/סיווג אחד או יותר הוחלפו מכיוון שהם לא קיימים בקובץ היעד"_s;
        }
        prompts_.inform(text);
    }

    LedgerSession& session_;
    Prompts& prompts_;
    const Clock& clock_;
    DataFile& target_;
    std::shared_ptr<OpenFile> targetOpened_;
    const bool isMove_;
    std::vector<Line> lines_;
    bool metResetDate_ = false;
    bool cancelsSubtractions_ = false;
};

} // namespace

void moveOrCopyRows(LedgerSession& session, DataFile& target, Transfer transfer, ClassificationDialogs& dialogs,
                    std::shared_ptr<OpenFile> opened)
{
    const Trace trace("moveOrCopyRows");
    if (session.finishEditing())
        guarded(session.services().prompts, [&] { Run(session, target, std::move(opened), transfer).go(dialogs); });
}

} // namespace pekova
