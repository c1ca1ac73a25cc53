/*
 * Words a run's one failure message from an Outcome: the failure's own line, then lines for what
 * became of the destination pair and, for a move, its sources, joined by carriage returns. Both
 * functions give the empty text when the outcome holds no failure.
 */
#include "transfer/outcome_text.h"

#include "texts/texts.h"

#include <QStringList>

namespace zelvorn {

namespace {

// Only the notes that stand on their own get a line here; Replaced and ReplacedInDoubt are told by
// transferText's replace branch instead, and None has no line.
QString noteLine(const FileAt& file) {
    switch (file.note) {
    case Note::NotPutBack:
        return notPutBackLine(file.file);
    case Note::KeptForIndex:
        return keptForIndexLine(file.file);
    case Note::TakeBackInDoubt:
        return takeBackInDoubtLine(file.file);
    case Note::OlderRemoved:
        return olderIndexRemovedLine(file.file);
    case Note::None:
    case Note::Replaced:
    case Note::ReplacedInDoubt:
        break;
    }
    return {};
}

}  // namespace

QString transferText(Operation operation, const Outcome& outcome) {
    if (!outcome.failure) return {};
    const FileFailure& failure = *outcome.failure;
    const FileAt* sourceIndex = outcome.find(Role::SourceIndex);
    const FileAt* sourceMovie = outcome.find(Role::SourceMovie);
    const FileAt* index = outcome.find(Role::DestinationIndex);
    const FileAt* movie = outcome.find(Role::DestinationMovie);
    QStringList lines;
    // The destination holds the new pair (or file) whole under its names: it was done.
    if ((!index || index->named) && movie && movie->named) {
        const bool moving = operation == Operation::Move;
        const FileAt* atFault = nullptr;
        // The failure falls on a source only when moving, at RemoveSource, and when its file
        // matches that source's path; if both match, the movie source wins as the later one in the
        // loop.
        for (const FileAt* source : {sourceIndex, sourceMovie})
            if (moving && source && source->file == failure.file && failure.phase == Phase::RemoveSource)
                atFault = source;
        if (!atFault)
            lines << doneUnflushedText(operation, failure.file, failure.cause, failure.err);
        else if (atFault->named)
            lines << leftAtSourceText(atFault->file, failure.cause, failure.err);
        else
            lines << sourceRemovalInDoubtText(atFault->file, failure.cause, failure.err);
        // Each other source still under its name gets a kept line.
        for (const FileAt* source : {sourceIndex, sourceMovie})
            if (moving && source && source != atFault && source->named) lines << sourceKeptLine(source->file);
        return lines.join(QLatin1Char('\r'));
    }
    lines << failureText(operation, failure.file, failure.cause, failure.err);
    // A replace that went forward as far as the movie file: it stays alone, and a move keeps its
    // source's index file.
    const Note replaced = movie ? movie->note : Note::None;
    if (replaced == Note::Replaced || replaced == Note::ReplacedInDoubt) {
        lines << (replaced == Note::Replaced ? replacedMovieLine(movie->file) : replacedInDoubtLine(movie->file));
        if (operation == Operation::Move && sourceIndex && sourceIndex->named)
            lines << sourceIndexKeptLine(sourceIndex->file);
    }
    // Notes for the destination files follow, index first; the replace notes give nothing here.
    for (const FileAt* file : {index, movie})
        if (file)
            if (const QString line = noteLine(*file); !line.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\r'));
}

QString deleteText(const Outcome& outcome, const KeptMovie& movie) {
    if (!outcome.failure || outcome.files.empty()) return {};
    const FileFailure& failure = *outcome.failure;
    const FileAt& file = outcome.files.front();
    // Only a file in doubt reads as done but unflushed; a named or gone file reads as a plain
    // failure, without the movie lines.
    if (file.place != Place::InDoubt) return failureText(Operation::Delete, failure.file, failure.cause, failure.err);
    QString text = doneUnflushedText(Operation::Delete, failure.file, failure.cause, failure.err);
    if (movie.there == KeptMovie::There::Yes) text += QLatin1Char('\r') + movieKeptLine(movie.file);
    if (movie.there == KeptMovie::There::CannotTell) text += QLatin1Char('\r') + movieNotDeletedLine(movie.file);
    return text;
}

}  // namespace zelvorn
