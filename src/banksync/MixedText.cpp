#include "banksync/MixedText.h"

#include <vector>

namespace pekova {

namespace {

enum class RunKind { Tab, Hebrew, Number, SwitchToRtl, SwitchToLtr, Other };

struct Run {
    RunKind kind;
    QString text;
    bool isRightToLeft = false;
};

RunKind kindOf(QChar character)
{
    if (character == u'\t')
        return RunKind::Tab;
    if (character >= u'א' && character <= u'ת')
        return RunKind::Hebrew;
    if (QStringView(u"0123456789.,#$%:/()").contains(character))
        return RunKind::Number;
    if (character == u'\u200f')
        return RunKind::SwitchToRtl;
    return character == u'\u200e' ? RunKind::SwitchToLtr : RunKind::Other;
}

std::vector<Run> runsOf(const QString& text)
{
    std::vector<Run> runs;
    bool inRightToLeft = false;
    for (const QChar character : text) {
        const RunKind kind = kindOf(character);
        if (kind != RunKind::Number && kind != RunKind::Other)
            inRightToLeft = kind == RunKind::Hebrew || kind == RunKind::SwitchToRtl;
        if (runs.empty() || runs.back().kind != kind)
            runs.push_back({kind, {}, inRightToLeft});
        if (kind != RunKind::SwitchToRtl && kind != RunKind::SwitchToLtr)
            runs.back().text += character;
    }
    return runs;
}

} // namespace

QString splitStr(const QString& text)
{
    QString result;
    for (Run& run : runsOf(text)) {
        for (QChar& character : run.text) {
            if (!run.isRightToLeft && (character == u'(' || character == u')'))
                character = character.mirroredChar();
        }
        result.prepend(run.text);
    }
    return result;
}

} // namespace pekova
