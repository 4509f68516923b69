#pragma once
// What a player sees and hears of a join, after the running puzzle has counted and scored it: the
// seams' bevels leave the piece textures 0.02 s later with the join sound (joined), then the additive
// flash sweeps through the new seams, the score flies to the gauge and "DONE!", a quip or the points
// that did not count float over the seams, with their sounds and particles through BoardHost (shown).
// An instant join (a spread's) shows nothing. The board makes one and plays every drop through it.
#include <memory>

struct JoinResult;
struct JoinScore;
class BoardContext;
namespace pf {
class Image;
class Sprite;
}  // namespace pf

class JoinEffects {
public:
    // highlightSprite is the board's hidden flash layer, masked by the seam strokes; highlightGrad its
    // gradient image.
    JoinEffects(BoardContext& board, std::shared_ptr<pf::Sprite> highlightSprite, std::shared_ptr<pf::Image> highlightGrad);

    void joined(const JoinResult& join);
    void shown(const JoinResult& join, const JoinScore& score, bool complete);

private:
    void flashSeams(const JoinResult& join);

    BoardContext& board_;
    std::shared_ptr<pf::Sprite> highlightSprite_;
    std::shared_ptr<pf::Image> highlightGrad_;
};
