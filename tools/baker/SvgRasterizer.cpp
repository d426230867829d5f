/*
 * Draws an SVG file into a cairo image surface through librsvg and copies the result into a
 * tightly packed pixel array. The caller's pixels are changed only after a successful draw, and
 * the handle and surface are released whether or not the drawing worked.
 */
#include "SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>

namespace baker {

bool SvgRasterizer::Render(const std::string& path, int width, int height, Pixels& out, std::string& error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerror);
    if (!handle) {
        error = "cannot read " + path + ": " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        error = "cannot draw " + path + ": " + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
    }
    cairo_destroy(cr);
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);
    if (ok) {
        out.Width = width;
        out.Height = height;
        out.Argb.resize(static_cast<size_t>(width) * height);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Rows are copied one at a time because cairo chooses the stride, which may exceed width *
        // 4, while Argb has no padding.
        for (int y = 0; y < height; ++y)
            std::memcpy(&out.Argb[static_cast<size_t>(y) * width], data + static_cast<size_t>(y) * stride,
                        static_cast<size_t>(width) * 4);
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace baker
