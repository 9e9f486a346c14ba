#include "import/ImportRun.h"

#include "converter/ConversionRun.h"
#include "converter/JobFile.h"
#include "core/DataFile.h"
#include "core/Prompts.h"
#include "core/Settings.h"
#include "core/Texts.h"
#include "import/DefinitionStore.h"
#include "import/IgnoredRows.h"
#include "import/ImportedLines.h"
#include "import/References.h"
#include "ledger/LineParts.h"
#include "platform/ChildProgram.h"
#include "platform/Clock.h"
#include "platform/Failure.h"
#include "platform/Folders.h"
#include "platform/Trace.h"
#include "workbook/SheetReader.h"

#include <QFileInfo>

#include <future>

namespace pekova {
namespace {

using Ending = ImportResult::Ending;

constexpr int toleratedResetAgeDays = 30;
constexpr int duplicateQuestionSeconds = 10;

bool lacksBudgetKind(const ImportDefinition& definition)
{
    const auto hasKind = [](const ImportSide& side) { return side.isImported && !side.tzefiKind.isEmpty(); };
    return definition.indTzefi && !hasKind(definition.income) && !hasKind(definition.expense);
}

/// One run. A step that gives false has ended it, and has set the result unless that is a plain cancel.
class ImportRun {
public:
    ImportRun(Services services, DataFile& file, const ImportRequest& request, ImportDisplay& display)
        : services_(services), prompts_(services.prompts), file_(file), request_(request), display_(display)
    {}

    ImportResult run();

private:
    bool isSingleUse() const { return request_.singleUseFileNum > 0; }
    bool end(Ending ending, Message::Icon icon, const QString& message, const QString& status);

    bool prepare();
    bool acceptsMissingBudgetKinds();
    bool acceptsResetDate();
    bool convertFiles();
    bool stageAll();
    bool stage(const ImportDefinition& definition);
    void warnOfBothAmounts(const StagedLines& staged);
    /// The lines that a definition's rows may replace, read beside the staging.
    std::future<std::vector<Line>> readEarlierLines(const ImportDefinition& definition) const;
    bool checkAllReferences();
    bool review();
    void write();

    Services services_;
    Prompts& prompts_;
    DataFile& file_;
    const ImportRequest& request_;
    ImportDisplay& display_;

    SourceSettings source_;
    std::vector<ImportDefinition> definitions_;
    QDate resetDate_;
    std::vector<std::future<std::vector<Line>>> earlierLines_;
    std::vector<StagedLines> staged_;
    std::vector<ReviewRow> reviewed_;
    ImportResult result_;
};

ImportResult ImportRun::run()
{
    Ending onFailure = Ending::Stopped;
    try {
        if (!prepare())
            return result_;
        onFailure = Ending::Failed;
        write();
    } catch (const std::exception& failure) {
        end(onFailure, Message::Icon::Error, importNotCompleted + u'\n' + QString::fromUtf8(failure.what()),
            importNotCompleted);
        return result_;
    }
    if (!request_.isUnattended)
        prompts_.inform(u"היבוא הושלם בהצלחה"_s);
    return {Ending::Imported, u"OK"_s};
}

bool ImportRun::end(Ending ending, Message::Icon icon, const QString& message, const QString& status)
{
    // The status goes into a file that another program reads as it stands.
    result_ = {ending, request_.isUnattended ? withoutShownPaths(status) : QString()};
    if (!request_.isUnattended)
        prompts_.show({.text = message, .icon = icon});
    return false;
}

bool ImportRun::prepare()
{
    source_ = SourceSettings::load(file_, request_.appTypeNum);
    definitions_ = getImportDefinitionList(file_, request_.appTypeNum);
    resetDate_ = getResetLineDate(file_);
    return acceptsMissingBudgetKinds() && acceptsResetDate() && convertFiles() && stageAll() && checkAllReferences() &&
           review();
}

bool ImportRun::acceptsMissingBudgetKinds()
{
    return std::ranges::none_of(definitions_, lacksBudgetKind) ||
           prompts_.askYesNo(u"סומנה הורדה אוטומטית של שורות היבוא מהתקציב, אך לא צויין סיווג שורת תקציב להורדה\n"
                             "במצב זה לא תתבצע הורדה אוטומטית של שורות היבוא מהתקציב\n\nהאם להמשיך ביבוא"_s,
                             Answer::No);
}

bool ImportRun::acceptsResetDate()
{
    const OptionalDate last = source_.lastImportDate;
    if (isSingleUse() || request_.ignoreOldResetLine || !last || resetDate_.daysTo(*last) <= toleratedResetAgeDays)
        return true;
    if (request_.isUnattended) {
        result_ = {Ending::Stopped, u"שורת האיפוס נמצאת בתאריך מוקדם"_s};
        return false;
    }
    return prompts_.askYesNo(
        u"מערכת הפקובה זיהתה כי שורת האיפוס נמצאת בתאריך מוקדם יותר מתאריך היבוא האחרון ביותר מ 30 יום\n"
        "יבוא חוזר של תנועות לתאריכים שהותאמו מול הבנק, עלול לשבש את יתרות הפקובה באופן בלתי הפיך\n\n"
        " ? האם ברצונך להמשיך בתהליך היבוא"_s,
        Answer::No);
}

bool ImportRun::convertFiles()
{
    if (!source_.indTrovix || request_.isUnattended)
        return true;
    const QString& runList = source_.trovixRunList;
    QStringList missing = runList.split(u',', Qt::SkipEmptyParts);
    for (const Job& job : JobFile(services_.settings.pathOf(JobFile::fileName)).jobs())
        missing.removeAll(QString::number(job.id));
    if (!missing.isEmpty()) {
        prompts_.warn(u"האינדקסים הבאים לא נמצאו בממיר הקבצים : %1   \n יש לבצע הגדרות המרת קבצים מחדש."_s.arg(
            missing.join(u',')));
        return false;
    }
    ChildProgram converter = request_.converter.value_or(ChildProgram::ours(u"Trovix"_s));
    converter.arguments.push_back(runList.isEmpty() ? u"a"_s : runList);
    ChildProgram::Result end;
    try {
        end = converter.runAndWait();
    } catch (const Failure&) {
        prompts_.reportError(u"לא מצליח להפעיל תוכנה להמרת קבצים"_s);
        return false;
    }
    // Its files may be half converted, or those of an earlier run: none is to be imported.
    if (end.exitCode == notAllConvertedExitCode) {
        prompts_.reportError(u"תוכנת המרת הקבצים לא המירה את כל הקבצים שנבחרו, ולכן היבוא לא בוצע"_s);
        return false;
    }
    if (const auto failure = end.failure(u"תוכנת המרת הקבצים"_s, u", ולכן היבוא לא בוצע"_s)) {
        prompts_.reportError(*failure);
        return false;
    }
    return true;
}

bool ImportRun::stageAll()
{
    std::erase_if(definitions_, [&](const ImportDefinition& each) {
        return isSingleUse() ? each.fileNum != request_.singleUseFileNum : !each.isUsed || each.indSingleUse;
    });
    std::ranges::stable_sort(definitions_, {}, &ImportDefinition::cardType);
    for (const ImportDefinition& definition : definitions_)
        earlierLines_.push_back(readEarlierLines(definition));
    const qint64 count = std::ssize(definitions_);
    for (qint64 done = 0; done < count; ++done) {
        const QString text = u"מיבא קובץ %1 מתוך %2 -> "_s.arg(done + 1).arg(count) + definitions_[done].fileDesc;
        display_.showFile(text, percentOf(done, count));
        if (!stage(definitions_[done]))
            return false;
        display_.showFile(text, percentOf(done + 1, count));
    }
    display_.showActivity(u" יבוא קובץ/ים מסתיים;  מבצע בדיקות אחרונות..."_s);
    const QString nothing = u"לא נמצאו תנועות ליבוא"_s;
    return std::ranges::any_of(staged_, [](const StagedLines& each) { return !each.lines.empty(); }) ||
           end(request_.isUnattended ? Ending::Stopped : Ending::Cancelled, Message::Icon::Information, nothing + u' ',
               nothing);
}

bool ImportRun::stage(const ImportDefinition& definition)
{
    const QString path = source_.workbookPath(definition.fileName);
    const auto stop = [&](const QString& reason) {
        return end(Ending::Stopped, Message::Icon::Warning, reason + u"\nתהליך היבוא הופסק"_s, reason);
    };
    if (!QFileInfo(path).isFile())
        return stop(u"קובץ היבוא לא נמצא\n"_s + shownPath(path));

    display_.showActivity(u"סופר וממיין רשומות..."_s);
    CellRows rows;
    try {
        rows = readFirstSheet(path).rows;
    } catch (const Failure& failure) {
        return stop(failure.message().contains(path) ? failure.message() : failure.message() + u'\n' + shownPath(path));
    }
    const QString mapAgain = u"נא להגדיר מחדש את המיפוי\n"_s + shownPath(path);
    if (isWronglyMapped(definition, rows))
        return stop(mapAgain);
    // A sheet without a used cell is told without its path, and its definition stages nothing.
    if (rows.empty())
        prompts_.warn(u"נא להגדיר מחדש את המיפוי"_s);
    const qint64 found = std::ssize(rows) - std::max(definition.beginFromRow, 1) + 1;
    display_.showActivity(u" נמצאו %1 רשומות "_s.arg(std::max<qint64>(found, 0)));
    staged_.push_back(stageDefinitionRows(definition, rows, services_.clock.today(),
                                          [&](int percent) { display_.showRowProgress(percent); }));
    warnOfBothAmounts(staged_.back());
    return true;
}

void ImportRun::warnOfBothAmounts(const StagedLines& staged)
{
    if (staged.rowsWithBothAmounts == 0)
        return;
    const QString found = staged.rowsWithBothAmounts == 1
                              ? u"נמצאה שורת יבוא אשר קיים בה גם סכום של הכנסה וגם סכום של הוצאה,  "_s
                              : u"נמצאו שורות יבוא אשר קיימות בהן גם סכום של הכנסה וגם סכום של הוצאה,  "_s;
    prompts_.warn(u"בקובץ %1 %2שורות אלה לא יכנסו לפקובה "_s.arg(getFileTitle(staged.definition.fileName), found));
}

std::future<std::vector<Line>> ImportRun::readEarlierLines(const ImportDefinition& definition) const
{
    if (!definition.indNewOnly)
        return {};
    const auto read = [&clock = services_.clock, definition, resetDate = resetDate_](DataFile& file) {
        return ImportedLines(file, clock, definition, resetDate).read();
    };
    // Nothing is written before the rows have been checked, so that another connection reads the same lines, while
    // the workbooks are read here; where a change is under way, only this connection sees it.
    if (file_.isInTransaction())
        return std::async(std::launch::deferred, [this, read] { return read(file_); });
    return std::async(std::launch::async, [path = file_.path(), read] { return read(*openForOnePass(path)); });
}

bool ImportRun::checkAllReferences()
{
    // Its stated sizes, in twips of fifteen to a pixel, to the nearest pixel.
    constexpr auto pixels = [](int twips) { return (twips + 7) / 15; };
    // Every definition's question first, and only then every check.
    for (const StagedLines& staged : staged_) {
        if (!staged.definition.indNewOnly)
            continue;
        const Choice question{.text = u"בקובץ היבוא : %1\n"
                                      "קיימות שורות עם אותה אסמכתא/ מזהה יחודי, והגדרות היבוא מציינות \n"
                                      "שיבוא שורות עם אסמכתאות / מזהה יחודי חדשות מסומן, \n"
                                      "האם להמשיך את תהליך היבוא ?"_s.arg(staged.definition.fileName),
                              .buttons = {u"המשך יבוא"_s, u"בטל יבוא"_s},
                              .countdownSeconds = duplicateQuestionSeconds,
                              .icon = Message::Icon::None,
                              .leastSize = {pixels(7000), pixels(2700)},
                              .leastButtonWidths = {pixels(2000), pixels(1500)}};
        if (hasRepeatedReferences(staged) && prompts_.choose(question) != 0)
            return false;
    }
    for (size_t index = 0; index < staged_.size(); ++index) {
        if (staged_[index].definition.indNewOnly)
            checkReferences(file_, staged_[index], earlierLines_[index].get(),
                            [this](const QString& text) { display_.showActivity(text); });
    }
    return true;
}

bool ImportRun::review()
{
    if (!request_.isUnattended)
        reviewed_ = collectRowsForReview(staged_, resetDate_);
    if (reviewed_.empty() || display_.review(reviewed_, resetDate_))
        return true;
    result_ = {Ending::Cancelled, u"NO REFRESH"_s};
    return false;
}

void ImportRun::write()
{
    Savepoint whole(file_);
    // Until now the run has written no line, and the review writes only the rows that are always ignored.
    applyReview(file_, reviewed_);
    QDate resetDate = resetDate_;
    // Every budget is whole again before the first new line takes from it.
    for (const ImportDefinition& definition : definitions_) {
        ImportedLines(file_, services_.clock, definition, resetDate).remove();
        if (!definition.indNewOnly)
            releaseIgnoredRowsOf(file_, definition.appTypeNum, definition.fileNum);
        // A removed line may have carried the reset mark, where its date is stored in a form of its own that sorts
        // after the day that was read. New lines never carry the mark, so the adding below cannot move it.
        resetDate = getResetLineDate(file_);
    }
    for (StagedLines& staged : staged_) {
        ImportedLines lines(file_, services_.clock, staged.definition, resetDate);
        lines.add(std::move(staged.lines));
        if (isSingleUse())
            lines.detach();
    }
    if (!isSingleUse()) {
        setLastImportDate(file_, request_.appTypeNum, services_.clock.today());
    }
    whole.commit();
}

} // namespace

ImportResult runImport(Services services, DataFile& file, const ImportRequest& request, ImportDisplay& display)
{
    const Trace trace("runImport");
    return ImportRun(services, file, request, display).run();
}

} // namespace pekova
