/*
 * Keeps one object's placement, look and mask, and turns changes to them into redraw requests that
 * climb to the stage. Placement setters only mark the local matrix stale; transformationMatrix
 * rebuilds it at the next read, so several writes in a row cost one rebuild. Conversions between
 * spaces, bounds and hit tests chain these matrices along the parent pointers. A change that can
 * leave the object showing nothing (scale, alpha, visibility) starts its request at the parent,
 * because a walk from the object itself would stop at once.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace pf {

namespace {
double normalizeAngle(double a) {
    // NaN or infinity becomes 0, so that neither spreads through the matrix.
    if (!std::isfinite(a)) return 0.0;
    constexpr double pi = std::numbers::pi;
    // fmod leaves less than one full turn with the sign of a, so a single correction is enough:
    // 3*pi/2 becomes -pi/2.
    a = std::fmod(a, 2 * pi);
    if (a < -pi) a += 2 * pi;
    if (a > pi) a -= 2 * pi;
    return a;
}
}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() {
    // The mask may outlive this object; without this it would go on counting as a mask and ask
    // every stage for redraws.
    if (mask_) --mask_->maskUsers_;
}

void DisplayObject::setX(double v) { if (x_ != v) { x_ = v; placementChanged(); } }
void DisplayObject::setY(double v) { if (y_ != v) { y_ = v; placementChanged(); } }
void DisplayObject::setPosition(double px, double py) { setX(px); setY(py); }
void DisplayObject::setPivotX(double v) { if (pivotX_ != v) { pivotX_ = v; placementChanged(); } }
void DisplayObject::setPivotY(double v) { if (pivotY_ != v) { pivotY_ = v; placementChanged(); } }
void DisplayObject::setScaleX(double v) {
    if (scaleX_ != v) {
        scaleX_ = v;
        transformDirty_ = true;
        // A scale of 0 makes hasVisibleArea() false, so a request from here would end before the
        // stage heard that the object vanished.
        parentRequiresRedraw();
    }
}
void DisplayObject::setScaleY(double v) {
    if (scaleY_ != v) {
        scaleY_ = v;
        transformDirty_ = true;
        parentRequiresRedraw();
    }
}
void DisplayObject::setScale(double v) { setScaleX(v); setScaleY(v); }
void DisplayObject::setRotation(double radians) {
    // Compared after normalizing, so adding a full turn is no change, rounding aside.
    double r = normalizeAngle(radians);
    if (rotation_ != r) { rotation_ = r; placementChanged(); }
}
void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    // An object masking itself would send hitTest and hitTestMask round in an endless recursion.
    if (m.get() == this) return;
    // The old mask is let go before the pointer is overwritten; setting the same mask again counts
    // down and up and ends where it was. Null takes the mask away.
    if (mask_) --mask_->maskUsers_;
    mask_ = std::move(m);
    if (mask_) ++mask_->maskUsers_;
    setRequiresRedraw();
}

void DisplayObject::setAlpha(double v) {
    // Any non-finite value gives full opacity, negative infinity too; 2.5 becomes 1.
    const double a = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0;
    if (a == alpha_) return;
    alpha_ = a;
    parentRequiresRedraw();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    parentRequiresRedraw();
}

void DisplayObject::setBlendMode(const std::string& mode) {
    const Blend b = BlendMode::parse(mode);
    if (b == blend_) return;
    blend_ = b;
    setRequiresRedraw();
}

void DisplayObject::setRequiresRedraw() {
    DisplayObject* o = this;
    for (;;) {
        // Tested before visibility, and at each level of the walk: a hidden mask, or one outside
        // the tree, still shapes what others show.
        if (o->maskUsers_ > 0) {
            Stage::requestRedrawEverywhere();
            return;
        }
        // Nothing below an object that shows nothing can be seen, so the request ends here.
        if (!o->hasVisibleArea()) return;
        if (!o->parent_) break;
        // The parent is told before its own visibility is tested, so even a hidden container
        // learns that its kept picture is out of date.
        if (o->parent_->hearsChildRedraws_) o->parent_->childRequiresRedraw(*o);
        o = o->parent_;
    }
    // The flag makes the cast valid. A tree whose top is no stage drops the request.
    if (o->isStage_) static_cast<Stage*>(o)->requestRedraw();
}

void DisplayObject::parentRequiresRedraw() {
    // Follows the order of setRequiresRedraw but skips this object's own visibility, which may
    // just have gone.
    if (maskUsers_ > 0) Stage::requestRedrawEverywhere();
    else if (parent_) {
        if (parent_->hearsChildRedraws_) parent_->childRequiresRedraw(*this);
        parent_->setRequiresRedraw();
    } else if (isStage_) static_cast<Stage*>(this)->requestRedraw();
}

const Matrix& DisplayObject::transformationMatrix() const {
    if (transformDirty_) {
        transformDirty_ = false;
        // With no rotation the mixed terms vanish. x 100, pivotX 20 and scaleX 2 give a shift of
        // 60, which puts the pivot at 20 * 2 + 60 = 100, that is, at x.
        if (rotation_ == 0.0) {
            transform_ = Matrix(scaleX_, 0, 0, scaleY_, x_ - pivotX_ * scaleX_, y_ - pivotY_ * scaleY_);
        } else {
            double co = std::cos(rotation_), si = std::sin(rotation_);
            double a = scaleX_ * co, b = scaleX_ * si, c = -scaleY_ * si, d = scaleY_ * co;
            transform_ = Matrix(a, b, c, d, x_ - pivotX_ * a - pivotY_ * c, y_ - pivotX_ * b - pivotY_ * d);
        }
    }
    return transform_;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    Matrix m;
    if (targetSpace == this) return m;
    // A null target at the top of a tree also equals parent_; the second test sends it through the
    // loop, which gives the same matrix.
    if (targetSpace == parent_ && parent_) return transformationMatrix();
    // Up to the base, then down into the target's space through the inverse of its own path.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        if (o == targetSpace) return m;
        // With a null target the top object's own matrix is included too.
        m.concat(o->transformationMatrix());
    }
    if (!targetSpace) return m;
    // Both paths run to the base, so the matrices of shared ancestors cancel out. This holds only
    // when both objects are in the same tree.
    Matrix toTarget = targetSpace->getTransformationMatrix(nullptr);
    toTarget.invert();
    m.concat(toTarget);
    return m;
}

Rectangle DisplayObject::bounds(const DisplayObject* targetSpace) const {
    // With no content of its own the object is a point of no size at its origin; types with an
    // area override this.
    Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
    return {p.x, p.y, 0, 0};
}

double DisplayObject::width() const { return bounds(parent_).width; }
double DisplayObject::height() const { return bounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    double s = scaleX_;
    // Measured at scale 1, so the old scale does not count: an unrotated object 50 wide set to 100
    // gets scale 2. One with no width gets its old scale back.
    setScaleX(1.0);
    double actual = width();
    setScaleX(actual != 0.0 ? w / actual : s);
}

void DisplayObject::setHeight(double h) {
    double s = scaleY_;
    setScaleY(1.0);
    double actual = height();
    setScaleY(actual != 0.0 ? h / actual : s);
}

void DisplayObject::alignPivot(const std::string& horizontal, const std::string& vertical) {
    // Bounds in the object's own space do not depend on the pivot. Bounds from -10 with width 60
    // give a centre of 20. Since x and y stay, the object shifts on screen.
    Rectangle b = bounds(this);
    pivotX_ = horizontal == "left" ? b.x : horizontal == "right" ? b.right() : b.x + b.width / 2;
    pivotY_ = vertical == "top" ? b.y : vertical == "bottom" ? b.bottom() : b.y + b.height / 2;
    placementChanged();
}

DisplayObject* DisplayObject::base() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const { return dynamic_cast<Stage*>(const_cast<DisplayObject*>(this)->base()); }

Point DisplayObject::localToGlobal(const Point& local) const {
    return getTransformationMatrix(nullptr).transformPoint(local);
}

Point DisplayObject::globalToLocal(const Point& global) const {
    return getTransformationMatrix(nullptr).inverted().transformPoint(global);
}

bool DisplayObject::hitTestMask(const Point& local) const {
    if (!mask_) return true;
    Point p;
    if (mask_->stage()) {
        // Through the base's space, as the two may sit in different branches of the tree.
        p = mask_->globalToLocal(localToGlobal(local));
    } else {
        // The mask's matrix is read as if this object were its parent.
        p = mask_->transformationMatrix().inverted().transformPoint(local);
    }
    // A mask is hit by shape, whether or not it is itself touchable or visible.
    bool vis = mask_->visible_, touch = mask_->touchable_;
    // The flags are written directly, not through the setters, which would request a redraw for a
    // mere test, and are put back below.
    mask_->visible_ = mask_->touchable_ = true;
    bool hit = mask_->hitTest(p) != nullptr;
    mask_->visible_ = vis;
    mask_->touchable_ = touch;
    return hit;
}

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!visible_ || !touchable_) return nullptr;
    if (!hitTestMask(local)) return nullptr;
    return bounds(this).contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::removeFromParent(bool dispose) {
    // shared_from_this needs a shared pointer to own the object already; the temporary also keeps
    // it alive while the parent lets go.
    if (parent_) parent_->removeChild(shared_from_this(), dispose);
    else if (dispose) this->dispose();
}

void DisplayObject::dispose() { removeEventListeners(); }

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

// lock() gives null when no shared pointer owns the object, where shared_from_this would throw.
std::shared_ptr<const void> DisplayObject::lifeToken() const { return weak_from_this().lock(); }

}  // namespace pf
