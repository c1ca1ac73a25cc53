#include "transfer/pair_delete.h"

#include "movies/movie_pairs.h"
#include "platform/cause.h"
#include "platform/operation.h"
#include "texts/app_info.h"
#include "texts/texts.h"
#include "transfer/file_routines.h"
#include "transfer/file_size.h"
#include "transfer/outcome_text.h"

namespace zelvorn {

namespace {

// The question's text and answer, cleared for as long as it lives and once more when it goes.
class ClearedQuestion {
public:
    explicit ClearedQuestion(ParamFile& param) : param_(param) { clear(); }
    ~ClearedQuestion() { clear(); }
    ClearedQuestion(const ClearedQuestion&) = delete;
    ClearedQuestion& operator=(const ClearedQuestion&) = delete;

private:
    void clear() {
        param_.ques_ans = QuesAnswer::Closed;
        param_.ques_msg.clear();
    }
    ParamFile& param_;
};

// A drive that is gone, read-only or failing.
bool endsTheRun(Result result) {
    return result == Cause::NotReady || result == Cause::ReadOnly || result == Cause::DeviceError;
}

}  // namespace

void PairDeleteRun::run(const PairDeleteInput& input) {
    const ClearedQuestion cleared(param_);
    int16_t count = 0;
    for (const ListRow& row : input.rows) {
        if (!isSelectedPair(row)) continue;
        // Cancel in the progress window ends the run after the pair in hand, as キャンセル does.
        if (host_.stopRequested()) break;
        if (param_.ques_ans != QuesAnswer::YesToAll) {
            param_.ques_msg = deleteQuestion(row.name);
            host_.dialog_ques(param_);
        }
        if (param_.ques_ans == QuesAnswer::Cancel) break;
        if (param_.ques_ans != QuesAnswer::Yes && param_.ques_ans != QuesAnswer::YesToAll) continue;

        const FilePath indexPath = engine_.path(Side_File_Path(input.drive, input.folder, row.name));
        const FilePath moviePath = engine_.path(Mqv_Path_Func(input.drive, input.folder, Mqv_Name_Func(row.name)));
        ++count;
        host_.showStatus(Operation::Delete, count, input.selectedCount);
        host_.pair(count, row.name);
        // The movie file goes only after its index file: a pair is never left as an index alone.
        const Result result = remove(indexPath, Role::SourceIndex, &moviePath);
        if (!result.ok()) {
            // No to deleting for good ends the run before anything went, and so does a drive
            // that is gone or refuses its removals: every pair after would say so again.
            if (engine_.permanentDeleteRefused() || endsTheRun(result)) break;
            continue;
        }
        // A movie file without bytes is no movie and stays. A card pulled out has no sizes either:
        // the delete goes on to fail, and the user hears why.
        const bool movieToo =
            guardedFileSize(services_.drives, services_.files, host_, input.mqvGuard, moviePath) != 0 ||
            !engine_.ready(moviePath);
        if (movieToo && endsTheRun(remove(moviePath, Role::SourceMovie, nullptr))) break;
    }
    host_.showEnded(count, input.selectedCount);
}

Result PairDeleteRun::remove(const FilePath& path, Role role, const FilePath* movie) {
    host_.file(path.given.section(QLatin1Char('\\'), -1));
    const Result result = deleteFile(engine_, host_, path);
    const Outcome& outcome = outcomes_.emplace_back(engine_.removal(role, path));
    KeptMovie kept;
    if (movie && !outcome.files.empty() && outcome.files.front().place == Place::InDoubt)
        kept = {movie->shown(), movieThere(*movie)};
    if (const QString text = deleteText(outcome, kept); !text.isEmpty())
        host_.show(text, App::Title, MessageButtons::Ok);
    return result;
}

KeptMovie::There PairDeleteRun::movieThere(const FilePath& movie) {
    // A drive that went shows an empty folder in its place, which proves nothing.
    if (!movie.resolved || !engine_.ready(movie)) return KeptMovie::There::CannotTell;
    FileInfo info;
    const int err = services_.files.status(movie.resolved->host, info);
    if (err == 0) return KeptMovie::There::Yes;
    const Cause cause = causeOf(err);
    return cause == Cause::NotFound || cause == Cause::NoFolder ? KeptMovie::There::No : KeptMovie::There::CannotTell;
}

}  // namespace zelvorn
