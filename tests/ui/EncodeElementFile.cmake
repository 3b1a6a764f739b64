# cmake -DPROTOC=... -DPROTO_DIR=... -DINPUT=x.txtpb -DOUTPUT=x.pb -P EncodeElementFile.cmake
# Encodes an element file written in protobuf text format.
execute_process(
  COMMAND ${PROTOC} --proto_path=${PROTO_DIR} --encode=ElementSerialization.BaseElement element_serialization.proto
  INPUT_FILE ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "protoc could not encode ${INPUT}")
endif()
