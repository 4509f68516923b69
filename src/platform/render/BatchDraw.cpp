#include "platform/render/BatchDraw.h"

#include "platform/render/ConcreteTexture.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TargetPixels.h"

#include <cstddef>

namespace pf {

namespace {

void applyClip(const BatchKey& key, const Painter::Target& target) {
    if (!key.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const PixelBox box = TargetPixels::clip(target, key.clip);
    glEnable(GL_SCISSOR_TEST);
    glScissor(box.x, box.y, box.width, box.height);
}

}  // namespace

bool BatchDraw::draw(const Call& call) {
    const BatchKey& key = call.key;
    auto* program = const_cast<ShaderProgram*>(key.program);
    if (!program->use()) return false;
    const Painter::Target& t = call.target;
    // Target points to clip space; the back buffer's rows run bottom-up, a framebuffer's are kept
    // top-down so that a render texture samples like a loaded image.
    float sx = static_cast<float>(2.0 / t.width), sy = static_cast<float>(2.0 / t.height);
    float mvp[16] = {sx, 0, 0, 0, 0, t.flipY ? -sy : sy, 0, 0, 0, 0, 1, 0, -1, t.flipY ? 1.0f : -1.0f, 0, 1};
    int loc = program->uniformLocation("u_mvp");
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, mvp);
    for (int i = 3; i >= 0; --i) {
        if (!key.textures[i]) continue;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, const_cast<ConcreteTexture*>(key.textures[i])->glName());
    }
    glActiveTexture(GL_TEXTURE0);
    if (key.uniformOwner && call.material) call.material->applyUniforms(*program);

    // A batch whose every mesh covers what is under it is drawn without blending (the same pixels,
    // less work per pixel), and so is one in the mode "none", whose blend function copies the
    // source. In the mask pass the colour is not written at all.
    if (call.unblended) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        BlendMode::apply(key.blend, key.premultiplied);
    }
    applyClip(key, t);

    // Client-side arrays: the driver copies them into its own streaming storage, which never
    // waits for an earlier draw that still reads a buffer we would overwrite.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const char* base = reinterpret_cast<const char*>(call.vertices.data());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), base + offsetof(BatchVertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), base + offsetof(BatchVertex, u));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), base + offsetof(BatchVertex, r));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(call.indices.size()), GL_UNSIGNED_SHORT, call.indices.data());
    return true;
}

}  // namespace pf
