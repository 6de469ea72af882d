/*
 * Compresses packed RGB rows into a JPEG held in memory, with one libjpeg compressor set up, fed
 * from the top row down and destroyed within a single call.
 */
#include "JpegFile.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace lumeral::skybake
{

std::vector<uint8_t> encodeJpeg (const std::vector<uint8_t>& rgb, int width, int height, int quality)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error (&errors);
    jpeg_create_compress (&info);

    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output itself, so buffer and size are final only after
    // jpeg_finish_compress. The block comes from malloc, hence the copy into a vector and the
    // plain free below.
    jpeg_mem_dest (&info, &buffer, &size);
    info.image_width = (JDIMENSION) width;
    info.image_height = (JDIMENSION) height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults (&info);
    jpeg_set_quality (&info, quality, TRUE);
    // Has to follow jpeg_set_defaults, which sets the sampling factors itself and would put back
    // halved chroma.
    for (int c = 0; c < info.num_components; ++c)
    {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    info.optimize_coding = TRUE;

    jpeg_start_compress (&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        auto* row = const_cast<JSAMPROW> (&rgb[(std::size_t) info.next_scanline * (std::size_t) width * 3]);
        jpeg_write_scanlines (&info, &row, 1);
    }
    jpeg_finish_compress (&info);
    jpeg_destroy_compress (&info);

    std::vector<uint8_t> bytes (buffer, buffer + size);
    std::free (buffer);
    return bytes;
}

} // namespace lumeral::skybake
