# The layers, from the bottom, each a CMake target: velmora_<layer>, and
# velmora (the program) and velmora_test_support (for the core tests and the
# fuzzers, which build on what it links). Each may include its own headers
# and those of targets its target links, directly or through another;
# CheckLayerTargets.cmake holds these lists to the build.
set(layers storage program_info sites tracking company app ui program pad pad_program tests)
set(layer_target_program velmora)
set(layer_target_pad_program velmora-pad)
set(layer_target_tests velmora_test_support)
foreach(layer ${layers})
    if(NOT DEFINED layer_target_${layer})
        set(layer_target_${layer} velmora_${layer})
    endif()
endforeach()

set(may_include_storage      storage)
set(may_include_program_info program_info storage)
set(may_include_sites        sites storage)
set(may_include_tracking     tracking sites storage)
set(may_include_company      company storage)
set(may_include_app          app program_info sites tracking company storage)
# ui/ alone may include Qt's headers.
set(may_include_ui           ui qt ${may_include_app})
set(may_include_program      ui)
# PAD files in and out: over the sheet and company.dat, below nothing of the
# window and without Qt; velmora-pad's entry sees pad only.
set(may_include_pad          pad program_info company storage)
set(may_include_pad_program  pad)
set(may_include_tests        tests pad ${may_include_app})
# Of ui, the program includes only its entry, which includes neither Qt nor
# any other header of the program.
set(program_entry ui/RunApplication.h)

# Prints each fault as a line starting "layer fault: ", then fails with the
# summary, when there is any.
function(report_layer_faults faults summary)
    foreach(fault ${faults})
        message("layer fault: ${fault}")
    endforeach()
    if(faults)
        message(FATAL_ERROR "${summary}")
    endif()
endfunction()
