# Writes the level-data digest table: the MD5 of every level file the bundle ships, by pack
# (the sorted list's group minus 1) and level. Run as a script:
#   cmake -DMAPS=<maps folder> -DOUT=<file.cpp> -P LevelDigestTable.cmake
file(READ ${MAPS}/sortedlist.xml list)
set(body "")
# the map's packs and the two extra-levels packs; other groups are test maps
foreach(pack 0 1 2 3 4 5 6 50 51)
  math(EXPR group "${pack} + 1")
  set(slots "")
  string(REGEX MATCH "<group id=\"${group}\">(.*)" rest "${list}")
  if(rest)
    string(REGEX REPLACE "</group>.*" "" rest "${rest}")
    string(REGEX MATCHALL "<map [^>]*>" maps "${rest}")
    set(index 0)
    foreach(map ${maps})
      # entries marked for desktops are not in the game's order
      if(NOT map MATCHES "desktop=" AND index LESS 24)
        string(REGEX REPLACE ".*short=\"([^\"]+)\".*" "\\1" name "${map}")
        file(MD5 ${MAPS}/${name} digest)
        string(APPEND slots "        \"${digest}\", // ${name}\n")
        math(EXPR index "${index} + 1")
      endif()
    endforeach()
  endif()
  string(APPEND body "    {${pack}, {\n${slots}    }},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Written by LevelDigestTable.cmake from the bundled level files; do not edit.
#include \"game/level/LevelDigests.h\"

const std::map<int32_t, LevelDigestSlots>& expectedLevelDigests()
{
    static const std::map<int32_t, LevelDigestSlots> table{
${body}    };
    return table;
}
")
# unchanged bytes keep the object file
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUT}.tmp ${OUT})
file(REMOVE ${OUT}.tmp)
