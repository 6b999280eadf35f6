# The fonts are system packages. They are found here so that a missing one stops the build, not the game.
pkg_check_modules(Glyphs REQUIRED IMPORTED_TARGET freetype2 harfbuzz)
add_library(fonts INTERFACE)
target_link_libraries(fonts INTERFACE PkgConfig::Glyphs)

function(zumi_font variable file folder package)
  find_file(${variable} ${file} NO_CACHE PATHS /usr/share/fonts /usr/local/share/fonts
            PATH_SUFFIXES truetype/${folder} opentype/${folder} ${folder})
  if(NOT ${variable})
    message(FATAL_ERROR "The font ${file} is missing. Install ${package}, or set ${variable} to the file.")
  endif()
  target_compile_definitions(fonts INTERFACE ${variable}="${${variable}}")
endfunction()

zumi_font(ZUMI_FONT_HOUSE Quicksand-Bold.ttf quicksand fonts-quicksand)
zumi_font(ZUMI_FONT_CYRILLIC Comfortaa-Bold.ttf comfortaa fonts-comfortaa)
zumi_font(ZUMI_FONT_HEBREW NotoSansHebrew-Bold.ttf noto fonts-noto-core)
zumi_font(ZUMI_FONT_THAI_SANS NotoSansThai-Bold.ttf noto fonts-noto-core)
zumi_font(ZUMI_FONT_ARABIC NotoSansArabic-Bold.ttf noto fonts-noto-core)
zumi_font(ZUMI_FONT_JAPANESE Mplus1-Bold.otf mplus fonts-mplus)
zumi_font(ZUMI_FONT_CHINESE wqy-microhei.ttc wqy fonts-wqy-microhei)
zumi_font(ZUMI_FONT_EMOJI NotoColorEmoji.ttf noto fonts-noto-color-emoji)
