#pragma once
// Triangles with a texture or a material: the drawable leaf of the display list. Vertices carry a
// position in the mesh's own space, texture coordinates in the root texture's 0..1 space, and a
// straight (not premultiplied) colour and alpha; indices name three vertices per triangle. Quads,
// images, vector fills and strokes are meshes.
#include "platform/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

class Texture;
class Material;

struct MeshVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint32_t color = 0xffffff;
    float alpha = 1.0f;
};

class Mesh : public DisplayObject {
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices, std::shared_ptr<Material> material = nullptr);

    const std::vector<MeshVertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    int numVertices() const { return static_cast<int>(vertices_.size()); }
    // Replaces the geometry. Indices that name a missing vertex are dropped with a log line, and a
    // mesh is limited to 65536 vertices (one batch).
    void setGeometry(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices);
    // Edits vertices in place; call vertexDataChanged() after moving any.
    std::vector<MeshVertex>& mutableVertices() { return vertices_; }
    void vertexDataChanged() {
        boundsDirty_ = true;
        setRequiresRedraw();
    }

    // The texture drawn when the mesh has no material (or a material without a texture).
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    virtual void setTexture(std::shared_ptr<Texture> texture) {
        texture_ = std::move(texture);
        setRequiresRedraw();
    }
    // Null: the standard texture or vertex-colour material, chosen by texture().
    const std::shared_ptr<Material>& material() const { return material_; }
    void setMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        setRequiresRedraw();
    }

    // The colour of the first vertex; setting it tints every vertex.
    uint32_t color() const { return vertices_.empty() ? 0xffffff : vertices_[0].color; }
    void setColor(uint32_t rgb);
    uint32_t vertexColor(int i) const;
    void setVertexColor(int i, uint32_t rgb);
    double vertexAlpha(int i) const;
    void setVertexAlpha(int i, double a);

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    // The bounds of the vertices in the mesh's own space.
    const Rectangle& localBounds() const;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;

protected:
    std::vector<MeshVertex> vertices_;
    std::vector<uint16_t> indices_;

private:
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Material> material_;
    mutable Rectangle localBounds_;
    mutable bool boundsDirty_ = true;
};

}  // namespace pf
