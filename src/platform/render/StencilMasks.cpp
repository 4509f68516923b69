#include "platform/render/StencilMasks.h"

#include "platform/render/GL.h"

namespace pf {

void StencilMasks::enterTarget() {
    savedDepths_.push_back(depth_);
    depth_ = 0;
}

void StencilMasks::leaveTarget() {
    depth_ = savedDepths_.empty() ? 0 : savedDepths_.back();
    if (!savedDepths_.empty()) savedDepths_.pop_back();
}

void StencilMasks::apply() const {
    // Coming back to a target whose masks are still open (a render texture drawn while a masked
    // object draws) turns their stencil test on again.
    if (depth_ == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, depth_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void StencilMasks::beginPass(bool erase) const {
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, depth_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, erase ? GL_DECR : GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
}

void StencilMasks::endPass(bool erase) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    depth_ += erase ? -1 : 1;
    if (depth_ <= 0) {
        depth_ = 0;
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, depth_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void StencilMasks::clear() {
    savedDepths_.clear();
    depth_ = 0;
}

}  // namespace pf
