#pragma once
// The base of everything on the display list: a placement (position, pivot, scale, rotation),
// alpha, visibility, touchability, blend mode, name and an optional mask, inside a parent
// container. Display objects are shared pointers: a container holds its children, a child keeps
// a plain pointer back to its parent, and a tween or registry that holds an object keeps it valid
// after it leaves the tree.
#include "platform/display/EventDispatcher.h"
#include "platform/display/Matrix.h"
#include "platform/render/BlendMode.h"

#include <memory>
#include <string>

namespace pf {

class DisplayObjectContainer;
class Stage;
class Painter;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    // The setters are virtual so that a view with logic in a property hears every write, also one
    // made through a DisplayObject pointer (tweens, layout helpers).
    double x() const { return x_; }
    virtual void setX(double v);
    double y() const { return y_; }
    virtual void setY(double v);
    void setPosition(double px, double py);
    double pivotX() const { return pivotX_; }
    void setPivotX(double v);
    double pivotY() const { return pivotY_; }
    void setPivotY(double v);
    double scaleX() const { return scaleX_; }
    // Virtual so that an object with logic in its scale (a button's rest scale) hears every write,
    // also one made through a DisplayObject pointer or by a tween of the base type.
    virtual void setScaleX(double v);
    double scaleY() const { return scaleY_; }
    virtual void setScaleY(double v);
    // Sets both scales; scale() reads scaleX.
    void setScale(double v);
    double scale() const { return scaleX_; }
    // Radians, kept between -pi and pi.
    double rotation() const { return rotation_; }
    virtual void setRotation(double radians);
    double alpha() const { return alpha_; }
    virtual void setAlpha(double v);
    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    bool touchable() const { return touchable_; }
    virtual void setTouchable(bool v) { touchable_ = v; }
    // "auto" (inherit), "none", "normal", "add", "multiply" or "screen".
    std::string blendMode() const { return BlendMode::name(blend_); }
    void setBlendMode(const std::string& mode);
    Blend blend() const { return blend_; }
    const std::string& name() const { return name_; }
    void setName(const std::string& n) { name_ = n; }

    // A display object whose shape limits where this object draws and can be touched. A mask that
    // is on the stage masks with its place on the stage; otherwise it is placed in this object's
    // own coordinates.
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    // True while this object is the mask of another; a mask is never hit by touches itself.
    bool isMask() const { return maskUsers_ > 0; }

    // Size of the bounds in the parent's space; setting one scales the object to it.
    double width() const;
    void setWidth(double w);
    double height() const;
    void setHeight(double h);
    // Moves the pivot to the middle (or an edge: "left", "center", "right" / "top", "center", "bottom").
    void alignPivot(const std::string& horizontal = "center", const std::string& vertical = "center");

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is on, or null.
    Stage* stage() const;
    // The topmost ancestor (the stage itself when on it).
    DisplayObject* base();
    const DisplayObject* base() const { return const_cast<DisplayObject*>(this)->base(); }

    // From this object's space to its parent's.
    const Matrix& transformationMatrix() const;
    // From this object's space to targetSpace's (null: to the base, that is, the stage).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The bounds of this object in another object's space (null: the stage's).
    virtual Rectangle bounds(const DisplayObject* targetSpace) const;
    Rectangle getBounds(const DisplayObject* targetSpace) const { return bounds(targetSpace); }
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;

    // The object under a point of this object's space that takes touches, or null. Invisible and
    // untouchable objects are passed over; a mask limits the area.
    virtual DisplayObject* hitTest(const Point& local);
    bool hitTestMask(const Point& local) const;

    // Takes the object out of its parent; dispose also disposes it.
    void removeFromParent(bool dispose = false);
    // Drops every listener; containers dispose their children. The object stays usable.
    virtual void dispose();

    // Draws the object with the painter's current state (set by the parent).
    virtual void render(Painter& painter) {}
    bool hasVisibleArea() const { return alpha_ != 0.0 && visible_ && scaleX_ != 0.0 && scaleY_ != 0.0; }

    std::shared_ptr<DisplayObject> shared() { return shared_from_this(); }

    // Something this object shows changed, so the stage it is on draws its next frame. The flag is
    // walked up to the stage (nothing when an ancestor shows nothing, or when the object is off
    // the stage); a change to a mask, which may sit outside the display list, asks every stage.
    // Setters call it; a subclass that draws from state of its own calls it when that state changes.
    void setRequiresRedraw();

protected:
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<const void> lifeToken() const override;
    // Called when an object's own size changes, before its bounds are read again.
    void setTransformationChanged() {
        transformDirty_ = true;
        setRequiresRedraw();
    }
    // Set by the stage: the object where redraw requests end.
    bool isStage_ = false;
    // Set by a container that keeps something drawn from its children (a cached image): every redraw
    // request that comes up through one of its children, or that a child makes for its parent (hidden,
    // faded, scaled), is first told to childRequiresRedraw with that child.
    bool hearsChildRedraws_ = false;
    virtual void childRequiresRedraw(DisplayObject& child) {}

private:
    friend class DisplayObjectContainer;
    // The same walk from the parent up: for a change that may leave this object showing nothing.
    void parentRequiresRedraw();
    void placementChanged() {
        transformDirty_ = true;
        setRequiresRedraw();
    }

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool touchable_ = true;
    Blend blend_ = Blend::Auto;
    std::string name_;
    std::shared_ptr<DisplayObject> mask_;
    int maskUsers_ = 0;
    DisplayObjectContainer* parent_ = nullptr;
    mutable Matrix transform_;
    mutable bool transformDirty_ = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace pf
